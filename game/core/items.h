#pragma once
// Inventory codes by name: what a scene puts in the world to be picked up and what its chapter
// script takes back are the same number (it is also the text code of the thing's name and note).
// The hub's ItemTypeMapping says which kind each one is.

namespace ll::items {

// The player's own things, found at home on the first day; money is always in the inventory.
inline constexpr int kRightKey = 1, kWrongKey = 2;
inline constexpr int kFlashlight = 3, kCleaningNote = 4, kMoney = 6, kMop = 7, kTrashBag = 8;

// Chapter 1, the first day: the rent notice, left at home.
namespace ch1 {
inline constexpr int kRentNotice = 9;
}

// Chapter 4, the dark flat: the wardrobe key and the last tenant's note.
namespace ch4 {
inline constexpr int kWardrobeKey = 10, kTenantNote = 11;
}

// Chapter 6, the basement: the four clues to the toys, the bolt cutter behind the code lock,
// the grandfather's note.
namespace ch6 {
inline constexpr int kClue1 = 12, kClue2 = 13, kClue3 = 14, kClue4 = 15;
inline constexpr int kBoltCutter = 16;
inline constexpr int kGrandfathersNote = 21;
}

// Chapters 10 and 11, the house of men: three bloody notes and the spare basement key.
namespace ch10 {
inline constexpr int kBloodyNote2 = 23;
}
namespace ch11 {
inline constexpr int kBloodyNote1 = 22, kBloodyNote3 = 24, kBasementKey = 25;
}

// Chapter 12, at home: the two newspapers.
namespace ch12 {
inline constexpr int kNewsDead = 26, kNewsAtLarge = 27;
}

// Chapter 13, the office: the storage note and the storage key.
namespace ch13 {
inline constexpr int kStorageNote = 28, kStorageKey = 29;
}

}  // namespace ll::items
