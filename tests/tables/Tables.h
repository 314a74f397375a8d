#pragma once

#include <string>

#include "tests/support/Fixture.h"

namespace test {

inline Attributes TextAttributes(std::initializer_list<std::pair<const char*, const char*>> texts) {
  Attributes attributes;
  for (const auto& [name, text] : texts) attributes.emplace_back(name, Value::Text(text));
  return attributes;
}

/// As in "Shape=Round Material=Steel ".
inline std::string Describe(const QOTListValQOTILmvParm_var& keys) {
  std::string text;
  for (const QOTILmvParm_var& key : keys) text += (key->GetName() + "=" + key->GetValueAsString() + " ").Utf8();
  return text;
}

/// As in "Shape Material ".
inline std::string Describe(const QOTListValQOTUnicodeString& texts) {
  std::string text;
  for (const QOTUnicodeString& one : texts) text += one.Utf8() + " ";
  return text;
}

/// A route of two points whose attributes feed the keys of every table.
inline OccurrenceHandle KeyedRoute(QOTBaseUnknown* father, const char* discipline) {
  return AddRoute(father, {.discipline = discipline,
                           .points = {{0, 0, 0}, {1000, 0, 0}},
                           .attributes = TextAttributes({{"V_Standard", "EN"},
                                                         {"V_NominalSize", "DN50"},
                                                         {"V_EquivalentDiameter", "315"},
                                                         {"V_Shape", "Round"},
                                                         {"V_EndStyle", "Plain"},
                                                         {"V_Rating", "PN16"},
                                                         {"V_WallThickness", "3"},
                                                         {"V_OutsideDiameter", "60"},
                                                         {"V_MaterialName", "Steel"}})});
}

/// A part with one port, which has the attributes of a connection.
inline OccurrenceHandle KeyedPart(QOTBaseUnknown* father, const char* discipline, const char* type = "") {
  const Attributes port = TextAttributes({{"V_Standard", "ISO"},
                                          {"V_NominalSize", "DN80"},
                                          {"V_EndStyle", "Flanged"},
                                          {"V_Rating", "PN40"},
                                          {"V_WallThickness", "5"},
                                          {"V_OutsideDiameter", "89"}});
  return PlacePart(father, {.discipline = discipline,
                            .type = type,
                            .ports = {{.attributes = port}},
                            .attributes = TextAttributes({{"V_MaterialName", "Brass"}})});
}

}  // namespace test
