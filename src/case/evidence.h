// The pieces of evidence: their names, descriptions and confirmations; the inventory.
#pragma once

#include <span>
#include <string_view>

#include "game/game_state.h"

namespace ashwicket {

// What the game shows of an item; the command table says where and by which words it is
// examined and taken.
struct EvidenceItem {
  Item item = Item::Drawing;
  std::string_view listName;  // as the inventory lists it
  std::string_view confirmation;
  bool takeClearsScreen = false;
  std::span<const std::string_view> description;
};

// In the order of Item, which the inventory lists.
std::span<const EvidenceItem> EvidenceTable();
const EvidenceItem& Evidence(Item item);

void ShowInventory(Game& game);
void ExamineEvidence(Game& game, const EvidenceItem& item);
// Marks the item carried and confirms it; the next turn screen follows without a wait.
void TakeEvidence(Game& game, const EvidenceItem& item);

}  // namespace ashwicket
