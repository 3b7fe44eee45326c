// The witnesses and their pages: what each says when examined, talked to or asked. The command
// table says which command shows which page, and whose.
#pragma once

#include <span>
#include <string_view>

namespace ashwicket {

struct Witness {
  std::string_view name;  // as the commands spell it
  int room = 0;           // where all of the witness's commands work
};

inline constexpr Witness kOfficerGrant{"OFFICER GRANT", 1};
inline constexpr Witness kInnKeeper{"INN KEEPER", 3};
inline constexpr Witness kMrsGreen{"MRS. GREEN", 5};
inline constexpr Witness kMrGreen{"MR. GREEN", 5};
inline constexpr Witness kWilson{"WILSON", 12};
inline constexpr Witness kMargo{"MARGO", 14};
inline constexpr Witness kPhil{"PHIL", 18};

struct ConversationPage {
  std::span<const std::string_view> passage;
  std::span<const std::string_view> hints;  // commands the player may try next, 0-2
};

// In the order the command table tests them.
std::span<const ConversationPage> ConversationPages();
// Pages are numbered from 1, in that order.
const ConversationPage& NumberedPage(int number);

}  // namespace ashwicket
