/*
 * Tests the reading and writing of object records, using one full worked example and small records
 * built by objectWith. ReadObject turns lines into an ObjectRecord and WriteObject turns it back
 * into lines. ToObjectForm and FromObjectForm convert between the record and the editor's named
 * ObjectForm, using a DefTable loaded from the default def file. Passing the record as read
 * (ObjectAsRead) to FromObjectForm lets fields the builder left alone keep their original text,
 * which most round-trip tests check. Other tests cover SkipObject, GenerateList, and the findings
 * UnreadableObjects reports before a commit.
 */
#include "object/ObjectFormat.h"

#include "store/FatalError.h"
#include "store/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quarven {
namespace {

using test::TempDir;

// Every kind of line in one record: header, four texts closed by "~", type line, values,
// weight/value/rent, load rate, then the T, E, B and A blocks. The B block is written with a blank
// on each side of its number. It is followed by the end of the file. Lines end in CRLF, so
// joinLines and splitLines must keep that exactly for the byte-for-byte tests to pass.
const char* const kWorkedExample = "#701\r\n"
                                   "sword long~\r\n"
                                   "a long sword~\r\n"
                                   "A long sword is lying here.~\r\n"
                                   "You slash with the long sword.~\r\n"
                                   "5 0 1 +0\r\n"
                                   "0 2 5 3\r\n"
                                   "15 100 25\r\n"
                                   "100\r\n"
                                   "T\r\n"
                                   "24\r\n"
                                   "E\r\n"
                                   "sword blade~\r\n"
                                   "The blade is engraved\r\n"
                                   "with small runes.\r\n"
                                   "~\r\n"
                                   "B\r\n"
                                   " 8 \r\n"
                                   "A\r\n"
                                   "1 2\r\n"
                                   "#9999\r\n"
                                   "$~\r\n";

// The record that kWorkedExample reads as. No load rate is set here, yet the byte-for-byte write
// test expects the "100" line, so an unset load rate is written as 100. Affect and misc bits are
// left at their zero defaults.
ObjectRecord workedExampleObject() {
    ObjectRecord object;
    object.number = "701";
    object.keywords = "sword long";
    object.shortDescription = "a long sword";
    object.longDescription = {"A long sword is lying here."};
    object.actionDescription = {"You slash with the long sword."};
    object.itemType = 5;
    object.wearBits = 1;
    object.values = {"0", "2", "5", "3"};
    object.weight = "15";
    object.value = "100";
    object.rent = "25";
    object.decayTimer = "24";
    object.extras.push_back({"sword blade", {"The blade is engraved", "with small runes."}});
    object.setCharBits = 8;
    object.applies.push_back({"1", "2"});
    return object;
}

// Closes a record with the next header "#9999" and the "$~" file end. Tests can then check that
// reading and SkipObject stop at "#9999" rather than at the end of the vector.
Lines withEnd(Lines lines) {
    lines.emplace_back("#9999");
    lines.emplace_back("$~");
    return lines;
}

// One object of zone 30 with the given type line and the lines after its weight line.
Lines objectWith(const std::string& typeLine, const Lines& after = {"100"}) {
    // Indices 0 to 7 are header, keywords, short, long, action (a lone "~", so empty), type line,
    // values and weight line. This puts the load rate at index 8 when `after` starts with one.
    Lines lines = {"#3001", "thing~", "a thing~", "A thing lies here.~", "~", typeLine, "0 0 0 0", "1 2 3"};
    lines.insert(lines.end(), after.begin(), after.end());
    return withEnd(lines);
}

// Each test gets a fresh temporary directory whose def file holds the default names; the type,
// flag and apply names expected below come from it.
class ObjectFormat : public ::testing::Test {
protected:
    void SetUp() override { m_dir.installDefaultDefs(); }
    // Loads a new table from the def file on each call; tests take one copy and pass it to both
    // directions of the form.
    DefTable defs() const { return DefTable(m_dir.file("def")); }

    // Read, then written through the form as the editor does with a field left alone.
    Lines throughTheForm(const Lines& lines, const std::string& number) const {
        const DefTable table = defs();
        const auto object = ReadObject(lines, number);
        EXPECT_TRUE(object);
        const ObjectForm form = ToObjectForm(*object, table);
        // The form is built from the record just read, so FromObjectForm sees no changed field and
        // must reproduce every line as read.
        const ObjectAsRead asRead{*object, form};
        // WriteObject returns only this record's lines, header included, so the file end is added
        // to compare against input built with withEnd.
        return withEnd(WriteObject(FromObjectForm(form, table, &asRead)));
    }

    TempDir m_dir;
};

TEST_F(ObjectFormat, WritesTheWorkedExampleByteForByte) {
    // Writing must add the +0 misc field, the 100 load rate and the blanks around the B number
    // that the record itself does not carry.
    EXPECT_EQ(joinLines(withEnd(WriteObject(workedExampleObject()))), kWorkedExample);
}

TEST_F(ObjectFormat, ReadsTheWorkedExample) {
    // The number passed selects which "#" header to read; the CRLF line ends must not appear in
    // any field.
    const auto object = ReadObject(splitLines(kWorkedExample), "701");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->keywords, "sword long");
    EXPECT_EQ(object->shortDescription, "a long sword");
    EXPECT_EQ(object->longDescription, Lines{"A long sword is lying here."});
    EXPECT_EQ(object->actionDescription, Lines{"You slash with the long sword."});
    EXPECT_EQ(object->itemType, 5);
    EXPECT_EQ(object->affectBits, 0);
    EXPECT_EQ(object->wearBits, 1);
    EXPECT_EQ(object->miscBits, 0);
    EXPECT_EQ(object->values, (std::array<std::string, 4>{"0", "2", "5", "3"}));
    EXPECT_EQ(object->weight, "15");
    EXPECT_EQ(object->value, "100");
    EXPECT_EQ(object->rent, "25");
    EXPECT_EQ(object->loadRate, "100");
    EXPECT_EQ(object->decayTimer, "24");
    ASSERT_EQ(object->extras.size(), 1u);
    EXPECT_EQ(object->extras[0].keywords, "sword blade");
    EXPECT_EQ(object->extras[0].description, (Lines{"The blade is engraved", "with small runes."}));
    EXPECT_EQ(object->setCharBits, 8);
    ASSERT_EQ(object->applies.size(), 1u);
    EXPECT_EQ(object->applies[0].location, "1");
    EXPECT_EQ(object->applies[0].modifier, "2");
    // Everything in the example is a known block, so nothing is left over for otherLines.
    EXPECT_TRUE(object->otherLines.empty());
}

TEST_F(ObjectFormat, WorkedExampleRoundTripsThroughTheFormByteForByte) {
    const Lines lines = splitLines(kWorkedExample);
    // A form left unchanged gives back the exact bytes, not just equivalent values.
    EXPECT_EQ(joinLines(throughTheForm(lines, "701")), kWorkedExample);

    // Every coded field taken from its names gives the same lines.
    const DefTable table = defs();
    // The coded numbers are shown by name: type 5 is Weapon, wear 1 is Take, set-char 8 is Detect
    // Invisible, apply location 1 is Strength. The unused second apply slot is None.
    const ObjectForm form = ToObjectForm(*ReadObject(lines, "701"), table);
    EXPECT_EQ(form.typeName, "Weapon");
    EXPECT_EQ(form.wearNames, "Take");
    EXPECT_EQ(form.setCharNames, "Detect Invisible");
    EXPECT_EQ(form.applies[0].location, "Strength");
    EXPECT_EQ(form.applies[1].location, "None");
    EXPECT_TRUE(form.decays);
    EXPECT_EQ(form.decayTimer, "24");
    // Without the as-read record, FromObjectForm must rebuild every number from the names alone
    // and still reach the same bytes.
    EXPECT_EQ(joinLines(withEnd(WriteObject(FromObjectForm(form, table)))), kWorkedExample);
}

TEST_F(ObjectFormat, MissingHeaderReadsNothing) {
    // Asking for a number with no header in the lines gives an empty result rather than a default
    // object.
    EXPECT_FALSE(ReadObject(splitLines(kWorkedExample), "702"));
}

TEST_F(ObjectFormat, NewObjectFormWritesAndReadsBackTheSameForm) {
    const DefTable table = defs();
    Lines lines{"#3000"};
    const Lines body = NewObjectBody();
    lines.insert(lines.end(), body.begin(), body.end());
    lines = withEnd(lines);
    // The new body is read under a header of its own, as a new record in a file would be.
    ObjectForm form = ToObjectForm(*ReadObject(lines, "3000"), table);
    const Lines first = WriteObject(FromObjectForm(form, table));
    const ObjectForm again = ToObjectForm(*ReadObject(withEnd(first), "3000"), table);
    EXPECT_EQ(again.typeName, form.typeName);
    EXPECT_EQ(again.wearNames, form.wearNames);
    EXPECT_EQ(again.values, form.values);
    // After one pass through the form the text is stable: reading and writing it again changes no
    // line.
    EXPECT_EQ(WriteObject(FromObjectForm(again, table)), first);
}

TEST_F(ObjectFormat, RecordWithoutLoadRateReads100AndTheWriteAddsIt) {
    // Records end right after the weight line, followed by an E block, an A block, or nothing. The
    // missing load rate must not swallow the block that follows.
    for (const Lines& after : {Lines{"E", "thing~", "A thing.", "~"}, Lines{"A", "18 1"}, Lines{}}) {
        const Lines lines = objectWith("13 0 1", after);
        SCOPED_TRACE(after.empty() ? std::string("header") : after.front());
        const auto object = ReadObject(lines, "3001");
        ASSERT_TRUE(object);
        EXPECT_EQ(object->loadRate, "100");
        const Lines written = WriteObject(*object);
        ASSERT_GE(written.size(), 9u);
        // Index 8 is the line after header, four texts, type, values and weight, so the write
        // inserts the load rate there.
        EXPECT_EQ(written[8], "100");
        // The record is skipped whole: the next line is the end of the file.
        EXPECT_EQ(lines[SkipObject(lines, 0)], "#9999");
    }
}

TEST_F(ObjectFormat, ExtraDescriptionsOfSeveralLinesAndOfNoneStayTheSame) {
    // Three extras: one of three lines, one whose text is closed at once, and one whose only line
    // is empty.
    const Lines lines = objectWith("13 0 1 +0", {"100", "E", "note~", "Line one.", "Line two.", "Line three.",
                                                 "~", "E", "empty~", "~", "E", "blank~", "", "~"});
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    ASSERT_EQ(object->extras.size(), 3u);
    EXPECT_EQ(object->extras[0].description, (Lines{"Line one.", "Line two.", "Line three."}));
    EXPECT_TRUE(object->extras[1].description.empty());
    EXPECT_TRUE(object->extras[2].description.empty());
    // The two empty extras read the same, so both are written the same way, and only the one
    // closed at once changes.
    Lines written = withEnd(WriteObject(*object));
    // An empty description is written as one empty line; then the lines stay as they are.
    const Lines expected =
        objectWith("13 0 1 +0", {"100", "E", "note~", "Line one.", "Line two.", "Line three.", "~", "E",
                                 "empty~", "", "~", "E", "blank~", "", "~"});
    EXPECT_EQ(written, expected);
    // Three further read-and-write passes check that the empty-line form is a fixed point and does
    // not grow.
    for (int i = 0; i < 3; ++i) {
        written = withEnd(WriteObject(*ReadObject(written, "3001")));
    }
    EXPECT_EQ(written, expected);
}

TEST_F(ObjectFormat, KeepsMoreThanSixteenExtraDescriptions) {
    Lines after{"100"};
    // Each extra is four lines: E, keywords with "~", one text line, and the closing "~".
    for (int i = 0; i < 20; ++i) {
        after.insert(after.end(),
                     {"E", "thing" + std::to_string(i) + "~", "Thing " + std::to_string(i) + ".", "~"});
    }
    const Lines lines = objectWith("13 0 1 +0", after);
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->extras.size(), 20u);
    // All 20 come back in order with no limit on the count.
    EXPECT_EQ(withEnd(WriteObject(*object)), lines);
}

TEST_F(ObjectFormat, ActionLineOfATildeAloneIsAnEmptyText) {
    const auto object = ReadObject(objectWith("5 0 1"), "3001");
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->actionDescription.empty());
    // Index 4 is the action text; an empty one is written as a lone "~".
    EXPECT_EQ(WriteObject(*object)[4], "~");
}

// Files from elsewhere carry long and action texts over several lines, closed by "text~" or by a
// line "~": the server reads them up to the "~", and so does the editor, keeping every line.
TEST_F(ObjectFormat, TextsOverSeveralLinesAreKept) {
    // The long text ends with "text~" and the action text ends with a "~" line. Both span two
    // lines, and the record has no load rate and a type line without misc.
    const Lines lines = withEnd({"#3014", "nachos nacho~", "some nachos with cheese~",
                                 "Some nachos are here,", "left by someone.~", "They have cheese on them.",
                                 "Looks like a special.", "~", "19 0 1", "5 0 0 0", "1 5 5"});
    const auto object = ReadObject(lines, "3014");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->longDescription, (Lines{"Some nachos are here,", "left by someone."}));
    EXPECT_EQ(object->actionDescription, (Lines{"They have cheese on them.", "Looks like a special."}));
    EXPECT_EQ(object->itemType, 19);
    EXPECT_EQ(object->values[0], "5");
    EXPECT_EQ(object->weight, "1");
    // Texts closed by a lone "~" are written closed by "~" on their last line. The type line gains
    // "+0" and the load rate line "100".
    EXPECT_EQ(withEnd(WriteObject(*object)),
              withEnd({"#3014", "nachos nacho~", "some nachos with cheese~", "Some nachos are here,",
                       "left by someone.~", "They have cheese on them.", "Looks like a special.~",
                       "19 0 1 +0", "5 0 0 0", "1 5 5", "100"}));
}

// An action text drawn as a picture, framed by empty lines: written back as read, however often.
TEST_F(ObjectFormat, TextEndingWithAnEmptyLineKeepsIt) {
    const Lines lines = withEnd({"#3001", "map~", "a map~", "A map lies here.~", "", "  O-O", "  | |", "",
                                 "~", "16 0 0 +0", "0 0 0 0", "1 1 0", "100"});
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    // Leading and trailing empty lines are part of the text; a trailing empty line is what makes
    // the writer close with a separate "~" line.
    EXPECT_EQ(object->actionDescription, (Lines{"", "  O-O", "  | |", ""}));
    EXPECT_EQ(withEnd(WriteObject(*object)), lines);
}

TEST_F(ObjectFormat, LinesOfUnknownBlocksAreKeptAfterTheKnownOnes) {
    // A type line of 13 words followed by "T 164" lines, which hold more than the letter T and so
    // are not decay-timer blocks.
    const Lines lines =
        objectWith("12 0 0 0 0 0 0 0 0 0 0 0 0", {"T 164", "T 88", "E", "toy~", "A toy.", "~"});
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    // decayTimer is optional and stays empty, because no block consisted of "T" alone.
    EXPECT_FALSE(object->decayTimer);
    EXPECT_EQ(object->otherLines, (Lines{"T 164", "T 88"}));
    EXPECT_EQ(object->extras.size(), 1u);
    // The load rate is added at its place, known blocks come next, and the unrecognised lines are
    // written after them in their original order.
    EXPECT_EQ(withEnd(WriteObject(*object)),
              objectWith("12 0 0 0 0 0 0 0 0 0 0 0 0", {"100", "E", "toy~", "A toy.", "~", "T 164", "T 88"}));
}

TEST_F(ObjectFormat, HashLinesInsideTextsDoNotEndTheRecord) {
    const Lines lines =
        objectWith("13 0 1 +0", {"100", "E", "#1 list~", "#1 on the list of", "#3002", "~", "A", "1 2"});
    // "#3002" sits inside an extra's text, so skipping continues past it to the real next header.
    EXPECT_EQ(lines[SkipObject(lines, 0)], "#9999");
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    ASSERT_EQ(object->extras.size(), 1u);
    EXPECT_EQ(object->extras[0].keywords, "#1 list");
    EXPECT_EQ(object->extras[0].description, (Lines{"#1 on the list of", "#3002"}));
    EXPECT_EQ(object->applies.size(), 1u);
    // The list also sees one object, so the header-like text line is not taken for a record of its
    // own.
    EXPECT_EQ(GenerateList(lines, ObjectRecordRules()).size(), 1u);
    const std::vector<std::string> findings = UnreadableObjects(lines);
    ASSERT_EQ(findings.size(), 1u);
    // The record still reads, but a finding warns about the text line that looks like a header.
    EXPECT_NE(findings[0].find("\"#3002\", which looks like the header"), std::string::npos) << findings[0];
}

TEST_F(ObjectFormat, ThreeAppliesShowTheFirstAndTheLastAndAreKeptUntilAnApplyChanges) {
    const DefTable table = defs();
    const Lines lines = objectWith("9 0 9 +0", {"100", "A", "18 1", "A", "19 2", "A", "13 10"});
    const auto object = ReadObject(lines, "3001");
    ASSERT_TRUE(object);
    ObjectForm form = ToObjectForm(*object, table);
    // The form has two apply slots: the first shows the first apply and the second shows the last,
    // so location 18 reads as Hitroll and 13 as Hit Points.
    EXPECT_EQ(form.applies[0], (ApplySlot{"Hitroll", "1"}));
    EXPECT_EQ(form.applies[1], (ApplySlot{"Hit Points", "10"}));
    // Unchanged, all three applies are written back, including the middle one the form cannot
    // show.
    EXPECT_EQ(throughTheForm(lines, "3001"), lines);

    const ObjectAsRead asRead{*object, form};
    form.applies[1].modifier = "20";
    const Lines written = WriteObject(FromObjectForm(form, table, &asRead));
    // Once a slot changes, the applies are rebuilt from the two slots: the middle apply "19 2" is
    // dropped and the last gets the new modifier.
    EXPECT_EQ(Lines(written.end() - 4, written.end()), (Lines{"A", "18 1", "A", "13 20"}));
}

TEST_F(ObjectFormat, AnApplySlotOfNoneWritesNoBlock) {
    const DefTable table = defs();
    ObjectForm form = ToObjectForm(*ReadObject(objectWith("9 0 9 +0"), "3001"), table);
    form.applies[1] = {"Damroll", "3"};
    const Lines written = WriteObject(FromObjectForm(form, table));
    // The first slot stays None and writes nothing; only the second slot gives an A block after
    // the load rate.
    EXPECT_EQ(Lines(written.end() - 3, written.end()), (Lines{"100", "A", "19 3"}));
}

TEST_F(ObjectFormat, SetCharBitsAreWrittenBetweenBlanksAndDropWithTheirNames) {
    const DefTable table = defs();
    // A block of 0 names nothing; left alone, it stays as read.
    const Lines zero = objectWith("13 0 1 +0", {"100", "B", "0"});
    const auto object = ReadObject(zero, "3001");
    ASSERT_TRUE(object);
    ObjectForm form = ToObjectForm(*object, table);
    EXPECT_EQ(form.setCharNames, "");
    EXPECT_EQ(throughTheForm(zero, "3001"), zero);

    const ObjectAsRead asRead{*object, form};
    form.setCharNames = "Invisible, Detect Invisible";
    const Lines named = WriteObject(FromObjectForm(form, table, &asRead));
    // Invisible (2) plus Detect Invisible (8) gives 10, written with a blank on each side like the
    // worked example.
    EXPECT_EQ(Lines(named.end() - 2, named.end()), (Lines{"B", " 10 "}));

    const auto invisible = ReadObject(objectWith("13 0 1 +0", {"100", "B", "2"}), "3001");
    ObjectForm cleared = ToObjectForm(*invisible, table);
    EXPECT_EQ(cleared.setCharNames, "Invisible");
    const ObjectAsRead loaded{*invisible, cleared};
    cleared.setCharNames.clear();
    // With no names left the whole B block is dropped, so the record ends at the load rate.
    EXPECT_EQ(WriteObject(FromObjectForm(cleared, table, &loaded)).back(), "100");
}

TEST_F(ObjectFormat, TildeAndLineBreaksTypedIntoFieldsCannotBreakTheRecord) {
    ObjectRecord object = workedExampleObject();
    // A tilde, CR or LF inside a field would close the field or start a new line in the file, so
    // the writer must change them.
    object.keywords = "sword~\r\nlong";
    object.shortDescription = "a~sword";
    object.extras[0].keywords = "blade~";
    object.extras[0].description = {"first~\rsecond"};
    object.rent = "2~5";
    const Lines written = withEnd(WriteObject(object));
    // Each tilde is removed and each CR and LF becomes a blank: "sword~\r\nlong" gives "sword
    // long".
    EXPECT_EQ(written[1], "sword  long~");
    EXPECT_EQ(written[2], "asword~");
    const auto back = ReadObject(written, "701");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->extras[0].keywords, "blade");
    // Inside a multi-line text the CR separates two lines rather than becoming a blank.
    EXPECT_EQ(back->extras[0].description, (Lines{"first", "second"}));
    EXPECT_EQ(back->rent, "25");
    // The single apply still reads after the changed fields, so no field cut the record short.
    EXPECT_EQ(back->applies.size(), 1u);
}

TEST_F(ObjectFormat, NewObjectBodyIsTheDefaultObject) {
    // A lone "~" gives an empty action text. The type line has no misc field and no load rate
    // follows the weight line "1 2 1" is followed by "100".
    EXPECT_EQ(NewObjectBody(), (Lines{"object new~", "a new object~", "A new object is sitting here.~", "~",
                                      "13 0 1", "0 0 0 0", "1 2 1", "100"}));
}

TEST_F(ObjectFormat, ListEntriesAreTheNumberAndTheShortDescription) {
    const Lines lines = withEnd({"#700", "object new~", "a new object~", "A new object is sitting here.~",
                                 "~",    "13 0 1",      "0 0 0 0",       "1 2 1",
                                 "#701", "sword~",      "a sword~",      "~",
                                 "~",    "5 0 1",       "0 1 6 3",       "1 2 3",
                                 "E",    "sword~",      "Sharp.",        "~"});
    // Each record is found by its header, here two records in one file; the extra block of the
    // second adds no entry.
    const std::vector<ListEntry> entries = GenerateList(lines, ObjectRecordRules());
    ASSERT_EQ(entries.size(), 2u);
    // An entry is the number without "#", " - ", and the short description without its "~".
    EXPECT_EQ(entries[0].text, "700 - a new object");
    EXPECT_EQ(entries[1].text, "701 - a sword");
}

// The type line of the editor's files and of other servers' files: written back as read while
// the builder leaves its names alone, and shown by name where the text is a number.
struct TypeLineCase {
    // Test name used for the parameter's suffix; c.line is the type line as read and c.written the
    // type line expected at index 5.
    const char* name;
    std::string line;
    std::string written;
    std::string typeName;
    std::string affectNames;
    std::string wearNames;
};

// Lets gtest show a failing case by name and lines instead of raw bytes.
void PrintTo(const TypeLineCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << "\" -> \"" << c.written << "\"";
}

class TypeLine : public ::testing::TestWithParam<TypeLineCase> {
protected:
    void SetUp() override { m_dir.installDefaultDefs(); }
    TempDir m_dir;
};

TEST_P(TypeLine, IsWrittenBackAsReadWhileTheNamesStay) {
    const TypeLineCase& c = GetParam();
    const DefTable defs(m_dir.file("def"));
    const auto object = ReadObject(objectWith(c.line), "3001");
    ASSERT_TRUE(object);
    // Index 5 of the written record is the type line.
    EXPECT_EQ(WriteObject(*object)[5], c.written);
    const ObjectForm form = ToObjectForm(*object, defs);
    const ObjectAsRead asRead{*object, form};
    // Passing the form with the as-read record must not change the line either.
    EXPECT_EQ(WriteObject(FromObjectForm(form, defs, &asRead))[5], c.written);
}

TEST_P(TypeLine, ShowsNamesWhereTheTextIsANumber) {
    const TypeLineCase& c = GetParam();
    const DefTable defs(m_dir.file("def"));
    const ObjectForm form = ToObjectForm(*ReadObject(objectWith(c.line), "3001"), defs);
    EXPECT_EQ(form.typeName, c.typeName);
    EXPECT_EQ(form.affectNames, c.affectNames);
    EXPECT_EQ(form.wearNames, c.wearNames);
}

// Each name in the cases is derived from the default def file, as in
// TypeLine.ShowsNamesWhereTheTextIsANumber.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeLine,
    ::testing::Values(
        TypeLineCase{"WithoutMiscGainsPlusZero", "13 0 1", "13 0 1 +0", "Trash", "", "Take"},
        TypeLineCase{"EditorsOwn", "5 0 8193 +0", "5 0 8193 +0", "Weapon", "", "Take, Wield"},
        TypeLineCase{"MiscBitsOnly", "13 0 1 +4", "13 0 1 +4", "Trash", "No Donate", "Take"},
        TypeLineCase{"AffectsAndMisc", "13 4160 1 +5", "13 4160 1 +5", "Trash",
                     "Magic, Anti-Mortal, No Rent, No Donate", "Take"},
        TypeLineCase{"TrailingBlank", "13 0 1 +0 ", "13 0 1 +0 ", "Trash", "", "Take"},
        TypeLineCase{"LetterFlags", "18 cdq 16385", "18 cdq 16385 +0", "Key", "cdq", "Take, Hold"},
        TypeLineCase{"ThirteenFields", "17 0 0 0 0 a 0 0 0 0 0 0 0", "17 0 0 0 0 a 0 0 0 0 0 0 0",
                     "Drink Container", "", ""},
        TypeLineCase{"TypeOutsideTheFile", "26 0 1 +0", "26 0 1 +0", "26 (not listed)", "", "Take"},
        TypeLineCase{"BitsTheFileLacks", "13 131072 1 +0", "13 131072 1 +0", "Trash", "", "Take"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectFormat, ChangedNamesAreWrittenAsTheirSums) {
    const DefTable table = defs();
    const auto object = ReadObject(objectWith("13 131072 1 +4"), "3001");
    ObjectForm form = ToObjectForm(*object, table);
    const ObjectAsRead asRead{*object, form};
    form.affectNames = "Glow, No Rent";
    form.wearNames = "Take, Hold";
    form.typeName = "Light";
    // Light is type 1, Glow is affect 1, Take plus Hold is 16385, and No Rent is misc +1. The
    // unnamed bit 131072 and the former +4 are gone, because the fields are rebuilt from the
    // names.
    EXPECT_EQ(WriteObject(FromObjectForm(form, table, &asRead))[5], "1 1 16385 +1");
}

TEST_F(ObjectFormat, FurtherWordsOfATypeLineStayWhileTheMiscBitsDo) {
    const DefTable table = defs();
    const auto object = ReadObject(objectWith("12 0 0 0 0 0 0 0 0 0 0 0 0"), "3001");
    ObjectForm form = ToObjectForm(*object, table);
    const ObjectAsRead asRead{*object, form};
    form.affectNames = "Glow";
    // Glow changes only the affect word; the words after the wear field are kept.
    EXPECT_EQ(WriteObject(FromObjectForm(form, table, &asRead))[5], "12 1 0 0 0 0 0 0 0 0 0 0 0");
    form.affectNames = "Glow, Unique";
    // Once a misc bit (Unique, +32) is set, the further words give way to the misc field.
    EXPECT_EQ(WriteObject(FromObjectForm(form, table, &asRead))[5], "12 1 0 +32");
}

TEST_F(ObjectFormat, UnlistedApplyLocationIsShownAndKept) {
    const DefTable table = defs();
    const Lines lines = objectWith("9 0 9 +0", {"100", "A", "42 5"});
    const auto object = ReadObject(lines, "3001");
    ObjectForm form = ToObjectForm(*object, table);
    // Location 42 has no name in the def file, so it is shown with its number.
    EXPECT_EQ(form.applies[0].location, "42 (not listed)");
    const ObjectAsRead asRead{*object, form};
    form.applies[0].modifier = "6";
    // Changing the modifier keeps the unlisted location number rather than losing it.
    EXPECT_EQ(WriteObject(FromObjectForm(form, table, &asRead)).back(), "42 6");
}

TEST_F(ObjectFormat, TruncatedRecordsReadWithoutHarm) {
    const Lines full =
        objectWith("13 0 1 +0", {"100", "E", "x~", "y", "~", "A", "1 2", "B", " 8 ", "T", "3"});
    // Every prefix from header-and-keywords up to all but the last line is tried, each closed with
    // withEnd as a file would be.
    for (std::size_t cut = 2; cut < full.size() - 1; ++cut) {
        Lines lines(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        lines = withEnd(lines);
        SCOPED_TRACE(cut);
        const auto object = ReadObject(lines, "3001");
        ASSERT_TRUE(object);
        // lines.size() - 2 is the index of "#9999", so skipping never runs into the next record or
        // past the file end.
        EXPECT_LE(SkipObject(lines, 0), lines.size() - 2);
        const Lines written = WriteObject(*object);
        EXPECT_EQ(written.front(), "#3001");
        // However short the input, the write gives the full fixed part from header to load rate.
        EXPECT_GE(written.size(), 9u);
    }
}

// What a commit would drop or change, named when the file opens.
struct FindingCase {
    const char* name;
    Lines lines;
    // An empty list means the lines read fully and a commit changes nothing the reader cannot
    // show.
    std::vector<std::string> expected; // a piece of each finding, in order
};

void PrintTo(const FindingCase& c, std::ostream* os) {
    *os << c.name;
}

class Findings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(Findings, NameWhatTheNextChangeDrops) {
    const FindingCase& c = GetParam();
    // Findings are found by scanning lines that may hold several records, not by reading one
    // chosen number.
    const std::vector<std::string> found = UnreadableObjects(c.lines);
    // On a count mismatch, all findings are printed to show what was reported.
    ASSERT_EQ(found.size(), c.expected.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NE(found[i].find(c.expected[i]), std::string::npos) << found[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Findings,
    ::testing::Values(
        FindingCase{"ReadsFully", objectWith("13 0 1 +0", {"100", "A", "1 1"}), {}},
        FindingCase{"TriggerLinesAreKept", objectWith("13 0 1", {"T 100"}), {}},
        FindingCase{"ThreeApplies",
                    objectWith("9 0 1", {"A", "1 1", "A", "2 1", "A", "3 1"}),
                    {"Object 3001, line 9: the object has 3 applies"}},
        FindingCase{
            "TwoDecayTimers", objectWith("9 0 1", {"T", "3", "T", "4"}), {"line 9: a second decay timer"}},
        FindingCase{
            "LetterFlags", objectWith("18 cdq 16385"), {"line 6: the item affects \"cdq\" are not a number"}},
        FindingCase{
            "FurtherWords", objectWith("12 0 0 0 0 0"), {"the end of the type line \"0 0 0\" is kept"}},
        FindingCase{"TrailingBlankAfterTheWearFlags", objectWith("9 0 9 "), {}},
        FindingCase{"KeywordsOverTwoLines",
                    withEnd({"#3001", "thing", "other~", "a thing~", "~", "~", "13 0 1", "0 0 0 0", "1 2 3"}),
                    {"line 2: 2 lines of the keywords are joined"}},
        FindingCase{
            "UnclosedText",
            withEnd({"#3001", "thing~", "a thing~", "A thing.~", "never closed", "13 0 1", "0 0 0 0"}),
            {"line 5: the action description is not closed"}},
        FindingCase{"RecordCutShort",
                    withEnd({"#3001", "thing~", "a thing~", "A thing.~", "~"}),
                    {"line 6: the object ends before its type line"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectFormat, FindingsMessageNamesTheFileAndCountsTheRest) {
    std::vector<std::string> findings;
    for (int i = 0; i < 12; ++i) {
        findings.push_back("finding " + std::to_string(i));
    }
    // A limit of 10 lists the first ten findings and counts the rest.
    const std::string message = UnreadableObjectsMessage("30.obj", findings, 10);
    EXPECT_EQ(message.find("Some lines of 30.obj"), 0u);
    // Twelve findings with a limit of ten: finding 9 is the last shown, followed by "... and 2
    // more".
    EXPECT_NE(message.find("finding 9\n... and 2 more"), std::string::npos);
    EXPECT_EQ(message.find("finding 10"), std::string::npos);
    // No findings give an empty message, which the caller can take as nothing to show; a default
    // limit is used when none is given.
    EXPECT_TRUE(UnreadableObjectsMessage("30.obj", {}).empty());
}

} // namespace
} // namespace quarven
