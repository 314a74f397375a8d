#pragma once

#include <map>
#include <string>
#include <utility>

namespace host {

/// What the user is shown about flexible curves.
struct FlexReport {
  bool active = false;
  bool applicationTellsOfFailures = false;
  std::map<std::pair<std::string, int>, std::string> messages;  ///< By the curve's name and the message's number.
};

FlexReport& TheFlexReport();

}  // namespace host
