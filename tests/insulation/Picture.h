#pragma once

#include <vector>

#include "tests/support/InsulationFixture.h"

namespace test {

/// What a user sees of a route and of its insulations, in the route's order: where the route runs, and where each
/// insulation lies on it and how thick it is. Taken in a run without a fault, it is what a run that succeeds must give.
struct Picture {
  struct Layer {
    QOTBaseUnknown_var insulation;
    Nodes span;
    Points faces;  ///< Empty for an insulation without a solid.
    double diameter = 0.0;
  };

  Points route;
  std::vector<Layer> layers;
};

inline Picture PictureOf(QOTBaseUnknown* route) {
  Picture picture{GlobalPoints(route), {}};
  for (const QOTBaseUnknown_var& insulation : InsulationsOn(route)) {
    Picture::Layer layer{insulation, SpanOf(insulation)};
    try {
      layer.faces = FacesOf(insulation);
      layer.diameter = DiameterOf(insulation);
    } catch (const QOTRaisedError&) {
      QOTError::QOTCleanLastError();
    }
    picture.layers.push_back(layer);
  }
  return picture;
}

inline testing::AssertionResult Matches(const Picture& actual, const Picture& expected) {
  if (auto route = AreAt(actual.route, expected.route); !route) return route << " along the route";
  if (actual.layers.size() != expected.layers.size()) {
    return testing::AssertionFailure() << actual.layers.size() << " insulations, not " << expected.layers.size();
  }
  for (std::size_t i = 0; i < actual.layers.size(); ++i) {
    const Picture::Layer& is = actual.layers[i];
    const Picture::Layer& was = expected.layers[i];
    const auto at = [&] { return testing::AssertionFailure() << "insulation " << i + 1 << ": "; };
    if (!(is.insulation == was.insulation)) return at() << "another one";
    if (is.span != was.span) {
      return at() << "span " << is.span.first << "-" << is.span.second << ", not " << was.span.first << "-"
                  << was.span.second;
    }
    if (auto faces = AreAt(is.faces, was.faces); !faces) return at() << faces;
    if (std::abs(is.diameter - was.diameter) > kTolerance)
      return at() << is.diameter << " across, not " << was.diameter;
  }
  return testing::AssertionSuccess();
}

}  // namespace test
