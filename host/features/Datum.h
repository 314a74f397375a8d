/*
 * Holds a given body as its result; a duplicate is a new Datum that refers to the same body, which
 * is not copied.
 */
#pragma once

#include "host/features/Copier.h"

namespace host {

/// A body that follows nothing.
class Datum final : public Class<Datum, Feature> {
 public:
  explicit Datum(Body& body) : body_(&body) {}
  const char* IsA() const override { return "Datum"; }
  Ref<Feature> Duplicate(Copier& copy) override { return copy.Create<Datum>(*body_); }

 private:
  Ref<Body> Build() override { return body_; }

  Ref<Body> body_;
};

}  // namespace host
