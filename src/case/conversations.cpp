// The witnesses' pages: what each says when examined, talked to or asked.
#include "case/conversations.h"

#include <array>

namespace ashwicket {
namespace {

// OFFICER GRANT, in the parking lot.

constexpr std::array<std::string_view, 2> kExamineGrant = {
    "OFFICER GRANT is a few years from his retirement. His uniform",
    "is freshly pressed, and a look of disgust sits on his face.",
};
// Printed under the passage after one empty line, and both lines name commands whose pages, 2 and
// 3, come next in kPages. Pages that offer nothing more get {} there and print no empty line.
constexpr std::array<std::string_view, 2> kExamineGrantHints = {
    "TALK TO OFFICER GRANT",
    "ASK ABOUT VICTIM",
};

// Each array's size matches its row count exactly. A size larger than the rows leaves empty
// string_views at the end, each printed as a blank line, and a smaller size does not compile.
constexpr std::array<std::string_view, 5> kTalkToGrant = {
    "It's going to be a hard night, Detective. A few of the guests heard",
    "screams and then a single gunshot, but nobody saw a thing. Apart from",
    "the front door, the only way out of here is the back, and that door",
    "would have set off the alarm. It never went off. If you ask me,",
    "whoever did this is still inside.",
};

// Page 3 is the longest answer here, at seven rows. No hint list follows it, so its last row
// closes the officer's talk.
constexpr std::array<std::string_view, 7> kGrantOnVictim = {
    "Her name was Claire Whitlow, a young woman from Boston. No next",
    "of kin as far as we know. Why she came out here, I just can't say.",
    "The Inn Keeper placed the call. There are no security cameras in",
    "this dump, so we've got nothing on tape. The other residents are",
    "waiting inside to be questioned. As for her, she's in the freezer",
    "until somebody comes to claim her.",
    "That's all I've got for you, Detective.",
};

// The INN KEEPER, behind the check in desk.

constexpr std::array<std::string_view, 3> kExamineInnKeeper = {
    "The INN KEEPER is an older man in his late forties. His hair",
    "is thinning, and his clothes look as if they were out of date,",
    "even on the day he bought them.",
};
constexpr std::array<std::string_view, 2> kExamineInnKeeperHints = {
    "TALK TO INN KEEPER",
    "ASK ABOUT VICTIM",
};

constexpr std::array<std::string_view, 3> kTalkToInnKeeper = {
    "It was about eight o'clock. I heard a woman scream, and gunshots.",
    "I didn't see anybody. I called the police, then I went to see to",
    "her. Such a shame... she was such a pretty little thing.",
};

// Page 6 is reached by the same ASK ABOUT VICTIM words as page 3, so the words alone do not tell
// the two apart. Which witness the page belongs to comes from the command table.
constexpr std::array<std::string_view, 3> kInnKeeperOnVictim = {
    "She used to come here a lot, you know. Then, one day, she just stopped",
    "coming, until tonight. She checked in alone. Tell me, Detective...",
    "is whoever did this still here?",
};

// MRS. GREEN and MR. GREEN, in their room.

constexpr std::array<std::string_view, 2> kExamineMrsGreen = {
    "MRS. GREEN is an older woman. She seems somewhat shaken, as",
    "anyone would be after hearing a murder.",
};
// The second hint is a whole question typed as the command, and page 9 answers it.
constexpr std::array<std::string_view, 2> kExamineMrsGreenHints = {
    "TALK TO MRS. GREEN",
    "WHAT TIME DID YOU HEAR THE GUNSHOTS",
};

// Page 8 has no hints, so the question answered on page 9 is offered only on the examine page, 7.
constexpr std::array<std::string_view, 2> kTalkToMrsGreen = {
    "My husband and I were reading in bed when it happened. Tomorrow,",
    "we're supposed to be visiting my sister in Ohio.",
};

// Page 9 has no hints, so Mrs. Green's pages end here.
constexpr std::array<std::string_view, 3> kMrsGreenOnGunshots = {
    "Gunshots? There was only one shot, Detective. Just that one.",
    "Before it I heard a woman screaming at a man. She was",
    "calling him a pervert.",
};

constexpr std::array<std::string_view, 2> kExamineMrGreen = {
    "MR. GREEN seems shaken. You don't want to trouble this couple",
    "for much longer.",
};
// Only one hint: Mr. Green has pages 10 and 11 alone, and page 11 has no hints.
constexpr std::array<std::string_view, 1> kExamineMrGreenHints = {
    "TALK TO MR. GREEN",
};

// Page 11 has no hints, and Mr. Green's pages end with it.
constexpr std::array<std::string_view, 2> kTalkToMrGreen = {
    "It's been a long night. I told that officer outside all I know.",
    "I just want to go home.",
};

// WILSON, in his room.

constexpr std::array<std::string_view, 2> kExamineWilson = {
    "WILSON is a man in his late twenties. He's unwashed, and his",
    "clothes are old and worn out.",
};
// IN A TRANCE repeats the last words of kTalkToWilson, and page 14 answers it. Only this examine
// page shows it as a hint, since page 13 has none.
constexpr std::array<std::string_view, 2> kExamineWilsonHints = {
    "TALK TO WILSON",
    "IN A TRANCE",
};

constexpr std::array<std::string_view, 5> kTalkToWilson = {
    "I guess you're here about that dead girl. I was asleep, man.",
    "I spent the whole day exploring the countryside and I was",
    "beat. But I'll tell you one thing: that Inn Keeper is a",
    "creep. Every time a woman walks by he goes into some kind",
    "of trance.",
};

// Page 14 has no hints, so Wilson's pages end here.
constexpr std::array<std::string_view, 2> kWilsonOnTrance = {
    "He just shuts down whenever he sees a pretty woman. I wouldn't",
    "let him anywhere near my girl.",
};

// MARGO, in her room.

constexpr std::array<std::string_view, 3> kExamineMargo = {
    "MARGO is an older woman, close to retirement. A chain smoker,",
    "with brown fingertips and yellow teeth. She's seen her share",
    "of life.",
};
// WHAT DID YOU SEE leads to page 17, which carries hints of its own.
constexpr std::array<std::string_view, 2> kExamineMargoHints = {
    "TALK TO MARGO",
    "WHAT DID YOU SEE",
};

// Page 16 has no hints, so page 17's question is offered only on the examine page, 15.
constexpr std::array<std::string_view, 2> kTalkToMargo = {
    "This is about that dead girl, I bet. I told that officer what",
    "I saw, and he told me to wait here.",
};

// Page 17 is the only answer page with a hint list, which takes Margo's questioning one step
// further to page 18.
constexpr std::array<std::string_view, 4> kMargoOnWhatSheSaw = {
    "I heard that woman scream at somebody, calling him a pervert.",
    "Then a man laughing, and more screams. Then a gunshot, and then her",
    "yelling at him to get out. I opened my door and saw a man dressed",
    "in black running down the hallway.",
};
constexpr std::array<std::string_view, 1> kMargoOnWhatSheSawHints = {
    "WHERE DID YOU SEE HIM GO",
};

// A passage of one row; ShowConversationPage still clears the screen for it, as it does for any
// page.
constexpr std::array<std::string_view, 1> kMargoOnWhereHeWent = {
    "Out the front.",
};

// PHIL, in his room.

constexpr std::array<std::string_view, 2> kExaminePhil = {
    "PHIL looks like he has only just woken up, and like he hasn't",
    "showered in a very long time.",
};
// Only one hint, TALK TO PHIL, which shows page 20.
constexpr std::array<std::string_view, 1> kExaminePhilHints = {
    "TALK TO PHIL",
};

constexpr std::array<std::string_view, 2> kTalkToPhil = {
    "Look, I don't know what happened, okay? I don't know anything.",
    "I was reading when it happened.",
};

// Page 21 is the last row of kPages, so NumberedPage(21) is the highest number that does not
// throw.
constexpr std::array<std::string_view, 3> kPhilOnWhatHeHeard = {
    "I heard an argument, and a gunshot, and then a man crying. Then",
    "someone ran down the hallway, then a thud, like he tripped on",
    "something. Then more crying.",
};

// Numbered from 1 in the order the dispatch tests them, each with the command that shows it.
constexpr std::array<ConversationPage, 21> kPages = {{
    {kExamineGrant, kExamineGrantHints},            // 1 EXAMINE OFFICER GRANT
    {kTalkToGrant, {}},                             // 2 TALK TO OFFICER GRANT
    {kGrantOnVictim, {}},                           // 3 ASK ABOUT VICTIM
    {kExamineInnKeeper, kExamineInnKeeperHints},    // 4 EXAMINE INN KEEPER
    {kTalkToInnKeeper, {}},                         // 5 TALK TO INN KEEPER
    {kInnKeeperOnVictim, {}},                       // 6 ASK ABOUT VICTIM
    {kExamineMrsGreen, kExamineMrsGreenHints},      // 7 EXAMINE MRS. GREEN
    {kTalkToMrsGreen, {}},                          // 8 TALK TO MRS. GREEN
    {kMrsGreenOnGunshots, {}},                      // 9 WHAT TIME DID YOU HEAR THE GUNSHOTS
    {kExamineMrGreen, kExamineMrGreenHints},        // 10 EXAMINE MR. GREEN
    {kTalkToMrGreen, {}},                           // 11 TALK TO MR. GREEN
    {kExamineWilson, kExamineWilsonHints},          // 12 EXAMINE WILSON
    {kTalkToWilson, {}},                            // 13 TALK TO WILSON
    {kWilsonOnTrance, {}},                          // 14 IN A TRANCE
    {kExamineMargo, kExamineMargoHints},            // 15 EXAMINE MARGO
    {kTalkToMargo, {}},                             // 16 TALK TO MARGO
    {kMargoOnWhatSheSaw, kMargoOnWhatSheSawHints},  // 17 WHAT DID YOU SEE
    {kMargoOnWhereHeWent, {}},                      // 18 WHERE DID YOU SEE HIM GO
    {kExaminePhil, kExaminePhilHints},              // 19 EXAMINE PHIL
    {kTalkToPhil, {}},                              // 20 TALK TO PHIL
    {kPhilOnWhatHeHeard, {}},                       // 21 DID YOU HEAR ANYTHING
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run. Its order is the numbering
// that NumberedPage uses.
std::span<const ConversationPage> ConversationPages() {
  return kPages;
}

const ConversationPage& NumberedPage(int number) {
  // Number 1 reads kPages[0] and 21 reads kPages[20]. The at call throws std::out_of_range outside
  // 1-21: 0 becomes index SIZE_MAX through the unsigned cast, and 22 is one past the end.
  return kPages.at(static_cast<std::size_t>(number - 1));
}

}  // namespace ashwicket
