/*
 * Checks DefTable at the edges of long long. A name whose value would overflow the running sum
 * adds nothing, a value too large to parse has no value, and a ReadOnce table keeps what it read
 * even after the files change or the table is copied.
 */
#include "defs/DefTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quarven {
namespace {

using test::TempDir;

// HIGH and AGAIN both hold this value, so adding either to any positive sum overflows.
constexpr long long kMax = std::numeric_limits<long long>::max();

// Values at the limits of what the sums can hold, and beyond.
class DefLimitsTest : public ::testing::Test {
protected:
    // BEYOND's digits do not fit in long long. NEGATIVE is the smallest long long.
    void SetUp() override {
        m_dir.writeLines("def/Huge.def",
                         {"LOW,1,0", "HIGH," + std::to_string(kMax) + ",0",
                          "AGAIN," + std::to_string(kMax) + ",0", "BEYOND,99999999999999999999,0",
                          "NEGATIVE," + std::to_string(std::numeric_limits<long long>::min()) + ",0"});
        m_dir.writeLines("def/Small.def", {"TWO,2,0"});
    }
    DefTable defs() const { return DefTable(m_dir.file("def")); }

    TempDir m_dir;
};

TEST_F(DefLimitsTest, SumsThatCannotBeHeldAddNothing) {
    EXPECT_EQ(defs().NamesToSum("Huge.def", "HIGH"), kMax);
    // LOW adds 1, and adding kMax to 1 would overflow, so HIGH is skipped and the sum stays 1.
    EXPECT_EQ(defs().NamesToSum("Huge.def", "LOW, HIGH"), 1);
    EXPECT_EQ(defs().NamesToSum("Huge.def", "HIGH, AGAIN"), kMax);
    EXPECT_EQ(defs().NamesToSum("Huge.def", "LOW, BEYOND"), 1);
    // 1 plus the minimum fits, so NEGATIVE is added and the sum is min + 1.
    EXPECT_EQ(defs().NamesToSum("Huge.def", "LOW, NEGATIVE"), std::numeric_limits<long long>::min() + 1);
    // HIGH counts, AGAIN would overflow and adds nothing, and TWO goes to Small.def, giving "kMax
    // 2".
    EXPECT_EQ(defs().NamesToSums("Huge.def", "Small.def", "HIGH, AGAIN, TWO"), std::to_string(kMax) + " 2");
}

TEST_F(DefLimitsTest, AValueTooLargeToHoldHasNoValue) {
    EXPECT_EQ(defs().NameToValue("Huge.def", "BEYOND"), std::nullopt);
    EXPECT_EQ(defs().NameToValue("Huge.def", "HIGH"), kMax);
}

TEST(DefReadOnceTest, ReadsEachFileOnceAndSharesIt) {
    TempDir dir;
    dir.writeLines("def/Flags.def", {"FIRST,1,0", "SECOND,2,0"});
    const DefTable once = DefTable::ReadOnce(dir.file("def"));
    const DefTable fresh(dir.file("def"));
    EXPECT_EQ(once.NamesToSum("Flags.def", "FIRST, SECOND"), 3);
    // The rewrite drops SECOND and changes FIRST to 8. The fresh table then sums to 8 because
    // SECOND is no longer found, while the ReadOnce table and its copy still give 3.
    dir.writeLines("def/Flags.def", {"FIRST,8,0"});
    const DefTable copy = once;
    EXPECT_EQ(copy.NamesToSum("Flags.def", "FIRST, SECOND"), 3);
    EXPECT_EQ(fresh.NamesToSum("Flags.def", "FIRST, SECOND"), 8);
    // A file that was absent when first looked for stays absent for this table, even after it is
    // written.
    EXPECT_EQ(once.NameToValue("Missing.def", "FIRST"), std::nullopt);
    dir.writeLines("def/Missing.def", {"FIRST,4,0"});
    EXPECT_EQ(once.NameToValue("Missing.def", "FIRST"), std::nullopt);
}

} // namespace
} // namespace quarven
