/*
 * Tests FlagPicker, the model behind a window of flag check boxes. A fixture writes small .def
 * files whose lines give a name, a value and a third number, builds a picker from one or two files
 * and a comma-separated name list, then reads its boxes, sums and result list. The tests show what
 * the third number does: with restrict on, -1 entries are left out; -3 entries of the first file
 * are shown disabled and ticked; -2 entries, and -3 entries of the second file, are not shown. The
 * last two tests check the fixed FlagPickerUses table against its fields and the default def
 * files.
 */
#include "defs/FlagPicker.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// Collects box captions in display order, so one comparison pins the whole layout, including which
// entries are absent.
std::vector<std::string> captions(const FlagPicker& picker) {
    std::vector<std::string> out;
    for (const auto& slot : picker.boxes()) {
        out.push_back(slot.caption);
    }
    return out;
}

// Captions of the ticked boxes only, in display order; disabled always-set boxes count as ticked
// here.
std::vector<std::string> ticked(const FlagPicker& picker) {
    std::vector<std::string> out;
    for (const auto& slot : picker.boxes()) {
        if (slot.checked) {
            out.push_back(slot.caption);
        }
    }
    return out;
}

class FlagPickerModel : public testing::Test {
protected:
    // dir is declared before defs, so the folder already exists when defs is built from it; the
    // .def files are written only afterwards, in the constructor body.
    FlagPickerModel() : defs(dir.file("def")) {
        dir.writeLines("def/Flags.def", {"FIRST,1,0", "SECOND,2,-1", "THIRD,4,0"});
        dir.writeLines("def/Always.def", {"PLAIN,1,0", "KEPT,2,-3", "HIDDEN,4,-2", "LAST,8,0"});
        dir.writeLines("def/Aff.def", {"GLOW,1,0", "HUM,2,-1", "DARK,4,0"});
        dir.writeLines("def/Misc.def", {"NORENT,1,0", "QUEST,2,-1", "SYSTEM,4,-3", "UNIQUE,8,0"});
        dir.writeLines("def/Detect.def", {"INVIS,1,0", "DETECT_INVIS,2,0", "INVIS_MORE,4,0"});
    }
    // A picker over file (and secondFile) filled with the name list, as the window opens it.
    FlagPicker picked(bool restrictFlags, const std::string& file, const std::string& nameList,
                      const std::string& secondFile = "") const {
        FlagPicker picker(defs, restrictFlags);
        picker.setDefFile(file);
        picker.setSecondDefFile(secondFile);
        // The name list is set last, after both files; tests that set it again expect the boxes
        // refilled, not added to.
        picker.setNameList(nameList);
        return picker;
    }

    TempDir dir;
    DefTable defs;
};

TEST_F(FlagPickerModel, FillsOfferedEntriesWithRestrictOff) {
    FlagPicker picker = picked(false, "Flags.def", "");
    EXPECT_EQ(captions(picker), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
    // valueText shows SECOND's value 2 as text; entries of a second file get a leading "+"
    // instead.
    EXPECT_EQ(picker.boxes()[1].valueText, "2");
    EXPECT_TRUE(ticked(picker).empty());
    EXPECT_TRUE(picker.unreadableFile().empty());
}

TEST_F(FlagPickerModel, RestrictOnHidesRestrictedEntryAndDropsItOnOk) {
    // SECOND is -1, so with restrict on it is neither shown nor kept: the name list asks for all
    // three names, yet the result holds only FIRST and THIRD.
    FlagPicker picker = picked(true, "Flags.def", "FIRST, SECOND, THIRD");
    EXPECT_EQ(captions(picker), (std::vector<std::string>{"FIRST", "THIRD"}));
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"FIRST", "THIRD"}));
    EXPECT_EQ(picker.resultNameList(), "FIRST, THIRD");
}

TEST_F(FlagPickerModel, AlwaysSetEntriesAreDisabledAndTicked) {
    FlagPicker picker = picked(false, "Always.def", "");
    // HIDDEN (-2) is missing from the captions; KEPT (-3) at index 1 is disabled and ticked with
    // an empty list, and setChecked cannot untick it, so firstSum is its value 2 and the result
    // names it.
    EXPECT_EQ(captions(picker), (std::vector<std::string>{"PLAIN", "KEPT", "LAST"}));
    EXPECT_FALSE(picker.boxes()[1].enabled);
    EXPECT_TRUE(picker.boxes()[1].checked);
    picker.setChecked(1, false);
    EXPECT_TRUE(picker.boxes()[1].checked);
    EXPECT_EQ(picker.firstSum(), 2);
    EXPECT_EQ(picker.resultNameList(), "KEPT");
}

TEST_F(FlagPickerModel, OkWithNoAlwaysSetEntriesAndNothingTickedIsEmpty) {
    // Flags.def has no -3 entry, so with no names nothing is ticked and both the sum and the
    // result stay empty.
    FlagPicker picker = picked(false, "Flags.def", "");
    EXPECT_EQ(picker.firstSum(), 0);
    EXPECT_EQ(picker.resultNameList(), "");
}

TEST_F(FlagPickerModel, TickingChangesTheResult) {
    // "PLAIN" ticks PLAIN (1), and KEPT (2) is ticked anyway; unticking index 0 and ticking LAST
    // at index 2 leaves 2 + 8 = 10, listed in display order.
    FlagPicker picker = picked(false, "Always.def", "PLAIN");
    picker.setChecked(0, false);
    picker.setChecked(2, true);
    EXPECT_EQ(picker.firstSum(), 10);
    EXPECT_EQ(picker.resultNameList(), "KEPT, LAST");
}

TEST_F(FlagPickerModel, SecondFileEntriesFollowWithPlusValues) {
    // Second-file boxes follow the first file's; firstSum adds ticked first-file values (DARK 4)
    // and secondSum adds ticked second-file values (NORENT 1), while the result joins the names of
    // both files in one list.
    FlagPicker picker = picked(false, "Aff.def", "DARK, NORENT", "Misc.def");
    // The second file's always-set entries are not shown.
    EXPECT_EQ(captions(picker),
              (std::vector<std::string>{"GLOW", "HUM", "DARK", "NORENT", "QUEST", "UNIQUE"}));
    EXPECT_EQ(picker.boxes()[3].valueText, "+1");
    EXPECT_EQ(picker.boxes()[5].valueText, "+8");
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"DARK", "NORENT"}));
    EXPECT_EQ(picker.firstSum(), 4);
    EXPECT_EQ(picker.secondSum(), 1);
    EXPECT_EQ(picker.resultNameList(), "DARK, NORENT");
}

TEST_F(FlagPickerModel, OnlySecondFileFlagsGiveNoLeadingSeparator) {
    // Only second-file names are ticked, so firstSum is 0, secondSum is 1 + 8 = 9, and the result
    // starts with NORENT and no separator.
    FlagPicker picker = picked(false, "Aff.def", "NORENT, UNIQUE", "Misc.def");
    EXPECT_EQ(picker.firstSum(), 0);
    EXPECT_EQ(picker.secondSum(), 9);
    EXPECT_EQ(picker.resultNameList(), "NORENT, UNIQUE");
}

TEST_F(FlagPickerModel, SecondFileWithRestrictOn) {
    // HUM and QUEST are both -1, so restrict on hides them in each file and drops them from the
    // result, leaving only UNIQUE.
    FlagPicker picker = picked(true, "Aff.def", "HUM, QUEST, UNIQUE", "Misc.def");
    EXPECT_EQ(captions(picker), (std::vector<std::string>{"GLOW", "DARK", "NORENT", "UNIQUE"}));
    EXPECT_EQ(picker.resultNameList(), "UNIQUE");
}

TEST_F(FlagPickerModel, NamePartOfLongerNameTicksOnlyExactCaption) {
    // Names match whole captions: "INVIS" ticks neither DETECT_INVIS nor INVIS_MORE, and
    // "DETECT_INVIS" does not tick INVIS.
    FlagPicker picker = picked(false, "Detect.def", "INVIS");
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"INVIS"}));
    picker.setNameList("DETECT_INVIS");
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"DETECT_INVIS"}));
}

TEST_F(FlagPickerModel, UnknownNamesTickNothingAndDropOut) {
    // BOGUS matches no caption, so it ticks nothing and is dropped from the result.
    FlagPicker picker = picked(false, "Flags.def", "BOGUS, THIRD");
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"THIRD"}));
    EXPECT_EQ(picker.resultNameList(), "THIRD");
}

TEST_F(FlagPickerModel, SettingTheListAgainRefills) {
    FlagPicker picker = picked(false, "Flags.def", "FIRST");
    picker.setNameList("THIRD");
    EXPECT_EQ(picker.count(), 3u);
    EXPECT_EQ(ticked(picker), (std::vector<std::string>{"THIRD"}));
}

TEST_F(FlagPickerModel, MoreThanThirtyNineEntriesAreAllKept) {
    std::vector<std::string> lines;
    // The values are 1 << i for 45 entries; the shift uses a long long because values from 1 << 31
    // up do not fit an int, and F44 is 2^44.
    for (int i = 0; i < 45; ++i) {
        lines.push_back("F" + std::to_string(i) + "," + std::to_string(1LL << i) + ",0");
    }
    dir.writeLines("def/Many.def", lines);
    FlagPicker picker = picked(false, "Many.def", "F0, F44");
    EXPECT_EQ(picker.count(), 45u);
    EXPECT_EQ(picker.resultNameList(), "F0, F44");
}

TEST_F(FlagPickerModel, UnreadableFileIsReported) {
    // A missing first file leaves no boxes and is named by unreadableFile.
    FlagPicker picker = picked(false, "Gone.def", "FIRST");
    EXPECT_EQ(picker.count(), 0u);
    EXPECT_EQ(picker.unreadableFile(), "Gone.def");

    // With only the second file missing, the three Aff.def boxes still appear and unreadableFile
    // names the second file.
    FlagPicker second(defs, false);
    second.setDefFile("Aff.def");
    second.setSecondDefFile("Gone.def");
    second.setNameList("");
    EXPECT_EQ(second.count(), 3u);
    EXPECT_EQ(second.unreadableFile(), "Gone.def");
}

// A lookup needs the full target, ".Caption" included; the loop pins that ConFlags is the one
// non-modal use and ObjAff the one use with a second file.
TEST(FlagPickerUses, NineFieldsWithTheirFiles) {
    ASSERT_EQ(FlagPickerUses().size(), 9u);
    const FlagPickerUse* aff = FindFlagPickerUse("frmObject.ObjAff.Caption");
    ASSERT_NE(aff, nullptr);
    EXPECT_EQ(aff->defFile, "ObjAff.def");
    EXPECT_EQ(aff->secondDefFile, "ObjMisc.def");
    const FlagPickerUse* con = FindFlagPickerUse("frmObject.ConFlags.Caption");
    ASSERT_NE(con, nullptr);
    EXPECT_FALSE(con->modal);
    EXPECT_EQ(FindFlagPickerUse("frmWorld.RoomFlags.Caption")->defFile, "RoomFlags.def");
    EXPECT_EQ(FindFlagPickerUse("frmWorld.RoomFlags"), nullptr);
    for (const auto& use : FlagPickerUses()) {
        EXPECT_EQ(use.modal, use.target != "frmObject.ConFlags.Caption") << use.target;
        EXPECT_EQ(use.secondDefFile.empty(), use.target != "frmObject.ObjAff.Caption") << use.target;
    }
}

// Each use is opened against the installed default def files with restrict off; it must load with
// no unreadable file and show at least one box.
TEST(FlagPickerUses, EveryUseWorksWithTheDefaultFiles) {
    TempDir dir;
    dir.installDefaultDefs();
    const DefTable defs(dir.file("def"));
    for (const auto& use : FlagPickerUses()) {
        FlagPicker picker(defs, false);
        picker.setDefFile(use.defFile);
        picker.setSecondDefFile(use.secondDefFile);
        picker.setNameList("");
        EXPECT_TRUE(picker.unreadableFile().empty()) << use.target;
        EXPECT_GT(picker.count(), 0u) << use.target;
    }
}

} // namespace
} // namespace quarven
