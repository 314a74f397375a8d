#include <string>

#include <runtime/QOTError.h>

namespace {

/// In a text, {1} to {9} stand for the parameters.
struct Message {
  const char* catalog;
  const char* key;
  const char* text;
};

constexpr char kHost[] = "QOTHost";
constexpr char kRouting[] = "QOTOrzVantor";
constexpr char kAttributes[] = "QOTRvxGeomAttributes";

constexpr Message kMessages[] = {
    {kHost, "AuthoringFailed", "Could not {1}."},
    {kHost, "IndexOutOfRange", "The index {1} lies outside 1 to {2}."},
    {kHost, "InjectedFault", "The fault point was armed to throw."},
    {kHost, "LibraryIsNoModule", "{1} is not a module: it has no registration table."},
    {kHost, "LibraryNotLoaded", "{1} could not be loaded: {2}"},
    {kHost, "NullHandle", "A null handle was dereferenced."},
    {kHost, "UpdateFailed", "A feature could not be updated."},

    {kRouting, "FlexibleAlgoBendRadiusWarning", "The bend radius {1} is below {2}: change the slack."},
    {kRouting, "FlexibleAlgoBendRadiusWarningLengthMode", "The bend radius {1} is below {2}: change the length."},
    {kRouting, "RvxInsulAlreadyInsulated", "The part is insulated already."},
    {kRouting, "RvxMaterialNotFound", "There is no material named {1}."},
    {kRouting, "RvxMultipleMaterialFound", "More than one material is named {1}."},
    {kRouting, "RvxNoCoreMaterial", "{1} is not a core material."},
    {kRouting, "RvxObjInCtxCreationFailed", "The material {1} cannot be applied to this object."},
    {kRouting, "RvxSplitError", "The route {1} could not be split."},
    {kRouting, "RvxUpdateError", "{1} needs at least two passing points."},
    {kRouting, "SpoolRuleCheckError", "The spool rule table is not consistent."},
    {kRouting, "SpoolRuleCheckError.Advice", "Correct the table and check it again."},
    {kRouting, "SpoolRuleCheckError.Diagnostic",
     R"(The allowed behaviours are "{1}", "{2}", "{3}" and "{4}". Rows with another value: [{5}]. {6})"},
    {kRouting, "SpoolRuleCheckError.DuplicateValues", "Some rows have the same part sub-type and end style."},

    {kAttributes, "Attribute.NbPoints", "Number of points"},
    {kAttributes, "Attribute.TZ_BendRadius", "Bend radius"},
    {kAttributes, "Attribute.TZ_MinTangentLength", "Minimum tangent length"},
};

std::string Fill(const char* text, const QOTListValQOTUnicodeString& parameters) {
  std::string filled;
  for (; *text != '\0'; ++text) {
    if (text[0] == '{' && text[1] >= '1' && text[1] <= '9' && text[2] == '}') {
      if (const int number = text[1] - '0'; parameters.HasIndex(number)) filled += parameters[number].Utf8();
      text += 2;
    } else {
      filled += *text;
    }
  }
  return filled;
}

}  // namespace

QOTUnicodeString QOTMsgCatalog::BuildMessage(const QOTString& catalog, const QOTString& key,
                                             const QOTListValQOTUnicodeString& parameters,
                                             const QOTUnicodeString& fallback) {
  for (const Message& message : kMessages) {
    if (catalog.Utf8() == message.catalog && key.Utf8() == message.key) return Fill(message.text, parameters);
  }
  return fallback;
}
