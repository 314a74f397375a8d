/*
 * Shows or hides a feature and sets its colour and opacity. A caller fills a plain value holder
 * first, then hands it over once per property.
 */
#pragma once

#include <runtime/QOTInterface.h>

QOT_DECLARE_INTERFACE(QOTIGraphicProperties);
class QOTIGraphicProperties : public QOTInterface<IID_QOTIGraphicProperties> {
 public:
  /// 0 hides, any other value shows.
  virtual HRESULT SetShowFlag(int show) = 0;
};

class QOTVisPropertiesValues {
 public:
  struct Color {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Color&) const = default;
  };

  void SetColor(int red, int green, int blue) { color_ = {red, green, blue}; }
  void SetOpacity(int opacity) { opacity_ = opacity; }
  const Color& GetColor() const { return color_; }
  int GetOpacity() const { return opacity_; }

 private:
  Color color_;
  // A fresh holder carries opacity 255 and colour 0, 0, 0, so set a value before applying its
  // property.
  int opacity_ = 255;
};

QOT_DECLARE_INTERFACE(QOTIVisProperties);
class QOTIVisProperties : public QOTInterface<IID_QOTIVisProperties> {
 public:
  // Plain selectors, not bit flags: kColor is 0, so or-ing it with kOpacity gives just kOpacity.
  enum Property { kColor = 0, kOpacity = 1 };
  enum Target { kWholeFeature = 1 };

  /// Takes one property from `values`.
  virtual HRESULT ApplyProperties(const QOTVisPropertiesValues& values, Property property, Target target) = 0;
};
