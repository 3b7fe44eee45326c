// The witnesses' pages: what each says when examined, talked to or asked. The command table
// says which command in which room shows which page.
#pragma once

#include <span>
#include <string_view>

namespace ashwicket {

struct ConversationPage {
  std::span<const std::string_view> passage;
  std::span<const std::string_view> hints;  // commands the player may try next, 0-2
};

// In the order the command table tests them.
std::span<const ConversationPage> ConversationPages();
// Pages are numbered from 1, in that order.
const ConversationPage& NumberedPage(int number);

}  // namespace ashwicket
