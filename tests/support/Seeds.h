#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace test {

/// The first and last seed of a randomised test: 1 to `byDefault`, or what the environment variable gives, "17" for one
/// seed or "1-10000" for a range. A text that reads as neither fails the test and gives no seed, rather than none
/// quietly.
inline std::optional<std::pair<unsigned, unsigned>> ReadSeeds(const std::string& text) {
  const auto number = [&](std::size_t& at) -> std::optional<unsigned> {
    const std::size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == start || at - start > 9) return std::nullopt;
    return static_cast<unsigned>(std::stoul(text.substr(start, at - start)));
  };
  std::size_t at = 0;
  const std::optional<unsigned> first = number(at);
  if (!first) return std::nullopt;
  if (at == text.size()) return std::pair(*first, *first);
  if (text[at++] != '-') return std::nullopt;
  const std::optional<unsigned> last = number(at);
  if (!last || at != text.size() || *last < *first) return std::nullopt;
  return std::pair(*first, *last);
}

inline std::pair<unsigned, unsigned> Seeds(const char* variable, unsigned byDefault) {
  const char* text = std::getenv(variable);
  if (!text) return {1, byDefault};
  const std::optional<std::pair<unsigned, unsigned>> seeds = ReadSeeds(text);
  if (seeds) return *seeds;
  ADD_FAILURE() << variable << "=" << text << " is neither a seed nor a range of seeds such as 1-10000";
  return {1, 0};
}

}  // namespace test
