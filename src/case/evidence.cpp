/*
 * Holds one row per piece of evidence, in the order of Item, and the three screens built on those
 * rows: the inventory, an item's description and taking an item. The static_assert keeps each row
 * at its item's index, which lets Evidence find a row by casting the enum. Taking an item only
 * sets its carried flag and prints a confirmation. The inventory then lists the carried items in
 * table order.
 */
#include "case/evidence.h"

#include "game/page_waits.h"

namespace ashwicket {

namespace {

constexpr std::array<std::string_view, 2> kDrawingDescription = {
    "It's a drawing of a woman, sketched in pencil by a hand",
    "of real talent. She looks a lot like the victim.",
};
constexpr std::array<std::string_view, 2> kPistolDescription = {
    "A pearl handled six shooter, it's empty, and the odor",
    "of gunpowder says it was fired not long ago.",
};
constexpr std::array<std::string_view, 2> kDollDescription = {
    "An old rag doll.",
    "Strange thing to find here, since there are no children around.",
};
constexpr std::array<std::string_view, 1> kTicketDescription = {"A one way ticket from Boston."};
constexpr std::array<std::string_view, 1> kRingDescription = {"An uncleaned gold wedding ring."};

// In the order of Item.
constexpr std::array<EvidenceItem, kAllItems.size()> kEvidence = {{
    {Item::Drawing, "Drawing", "You have taken the Drawing.", false, kDrawingDescription},
    {Item::Pistol, "Empty Pistol", "You take the spent pistol.", false, kPistolDescription},
    {Item::Doll, "Child's Doll", "You have taken the Child's Doll.", true, kDollDescription},
    {Item::Ticket, "Train Ticket", "You have taken the Train Ticket.", false, kTicketDescription},
    {Item::Ring, "Wedding Ring", "You take the Wedding Ring.", false, kRingDescription},
}};

// Walks the table and kAllItems side by side. A row out of place, or a reordered Item, fails the
// build instead of showing another item's text.
constexpr bool InItemOrder() {
  for (std::size_t i = 0; i < kEvidence.size(); ++i) {
    if (kEvidence[i].item != kAllItems[i]) return false;
  }
  return true;
}
static_assert(InItemOrder(), "an item's row stands at the item's place in Item");

}  // namespace

std::span<const EvidenceItem> EvidenceTable() {
  return kEvidence;
}

// A direct index with no range check, valid for every Item in kAllItems because of the assertion
// above.
const EvidenceItem& Evidence(Item item) {
  return kEvidence[static_cast<std::size_t>(item)];
}

void ShowInventory(Game& game) {
  Console& console = game.console;
  console.Clear();
  console.PrintLine("INVENTORY...");
  console.PrintLine();
  for (const EvidenceItem& item : kEvidence) {
    if (game.state.carried[item.item]) console.PrintLine(item.listName);
  }
  console.PrintLine();
  PrintKeyLine(console);
  WaitForNextKey(console);
}

void ExamineEvidence(Game& game, const EvidenceItem& item) {
  game.console.Clear();
  for (std::string_view line : item.description) game.console.PrintLine(line);
  WaitForNextKey(game.console);
}

void TakeEvidence(Game& game, const EvidenceItem& item) {
  // Only the Doll's row sets this, so its confirmation appears on a fresh screen; the others print
  // under what is already shown.
  if (item.takeClearsScreen) game.console.Clear();
  game.state.carried[item.item] = true;
  game.console.PrintLine(item.confirmation);
}

}  // namespace ashwicket
