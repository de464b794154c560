/*
 * Tests ChoiceList, a list of item texts with a chosen index, and ReferencePicker. The picker puts
 * "Not from this zone." at index 0 ahead of the given records and pairs the list with a number
 * field. The field takes typing only while index 0 is chosen. Choosing a record copies its text
 * into the field and closes it. fill shows an entry's bracket text and appends text the list
 * lacks.
 */
#include "zone/ReferencePicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using Items = std::vector<std::string>;

const Items mobs = {"3001 - the keep guard", "3002 - the cook"};

TEST(ChoiceList, SetTextChoosesTheItemWithThatText) {
    // setText answers the index it chose.
    ChoiceList list{{"North", "South"}, -1};
    EXPECT_EQ(list.setText("South"), 1);
    EXPECT_EQ(list.text(), "South");
    EXPECT_EQ(list.items, (Items{"North", "South"}));
}

// The value is appended at index 2 and chosen, so the entry's text is kept even when no item
// matches.
TEST(ChoiceList, SetTextOfAValueTheListLacksAddsItAndChoosesIt) {
    ChoiceList list{{"3001 - The Hall", "3005 - The Gatehouse"}, 0};
    EXPECT_EQ(list.setText("3150"), 2);
    EXPECT_EQ(list.items, (Items{"3001 - The Hall", "3005 - The Gatehouse", "3150"}));
    EXPECT_EQ(list.text(), "3150");
}

// An index outside the list returns false and leaves chosen at 0; after clear, text is empty.
TEST(ChoiceList, ChoosingOutsideTheListChangesNothing) {
    ChoiceList list{{"Open"}, 0};
    EXPECT_FALSE(list.choose(1));
    EXPECT_FALSE(list.choose(-1));
    EXPECT_EQ(list.chosen, 0);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.text(), "");
}

// A chosen index of -1 means nothing is chosen yet, so the field is empty and closed.
TEST(ReferencePicker, OpensWithNothingChosenAndTheNumberFieldClosed) {
    const ReferencePicker picker(mobs);
    EXPECT_EQ(picker.list().items,
              (Items{"Not from this zone.", "3001 - the keep guard", "3002 - the cook"}));
    EXPECT_EQ(picker.list().chosen, -1);
    EXPECT_EQ(picker.number(), "");
    EXPECT_FALSE(picker.numberEnabled());
}

// Going back from a record to index 0 empties the field rather than keeping the record's text.
TEST(ReferencePicker, NotFromThisZoneEmptiesTheFieldAndTakesTyping) {
    ReferencePicker picker(mobs);
    picker.choose(1);
    picker.choose(0);
    EXPECT_EQ(picker.number(), "");
    EXPECT_TRUE(picker.numberEnabled());
    EXPECT_FALSE(picker.fromThisZone());
    picker.type("3150");
    EXPECT_EQ(picker.number(), "3150");
}

// Once the field is closed, typing "9" is ignored.
TEST(ReferencePicker, ChoosingAnEntryAfterTypingReplacesTheNumberAndClosesTheField) {
    ReferencePicker picker(mobs);
    picker.choose(0);
    picker.type("3150");
    picker.choose(2);
    EXPECT_EQ(picker.number(), "3002 - the cook");
    EXPECT_FALSE(picker.numberEnabled());
    EXPECT_TRUE(picker.fromThisZone());
    picker.type("9");
    EXPECT_EQ(picker.number(), "3002 - the cook");
}

// items is the list's size after fill, so 4 means fill appended one item.
struct FillCase {
    const char* name;
    std::string bracket;
    int chosen;
    std::string number;
    bool enabled;
    std::size_t items;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name << ": [" << c.bracket << "]";
}

class PickerFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(PickerFill, ShowsTheBracketAsItIs) {
    const FillCase& c = GetParam();
    ReferencePicker picker(mobs);
    picker.fill(c.bracket);
    EXPECT_EQ(picker.list().chosen, c.chosen);
    EXPECT_EQ(picker.list().text(), c.chosen == 0 ? "Not from this zone." : c.bracket);
    EXPECT_EQ(picker.number(), c.number);
    EXPECT_EQ(picker.numberEnabled(), c.enabled);
    EXPECT_EQ(picker.list().items.size(), c.items);
}

// Only exact text chooses a record. "3001" matches no item in full, so it chooses index 0 and goes
// into the open field, as an empty bracket does. Unknown full text is appended at index 3.
INSTANTIATE_TEST_SUITE_P(Table, PickerFill,
                         ::testing::Values(FillCase{"ListEntry", "3002 - the cook", 2, "3002 - the cook",
                                                    false, 3},
                                           FillCase{"BareNumber", "3150", 0, "3150", true, 3},
                                           FillCase{"ShortNumberOfAListedRecord", "3001", 0, "3001", true, 3},
                                           FillCase{"EmptyBracket", "", 0, "", true, 3},
                                           // A mob renamed since the entry was made keeps the entry's text.
                                           FillCase{"EntryTheListLacks", "3001 - the old guard", 3,
                                                    "3001 - the old guard", false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarven
