// Values by key: what is written reads back unchanged, in its own kind only,
// and stays across a restart of the game.
#include <climits>
#include <string>
#include <vector>

#include "store/store_test_support.h"

namespace pomki {
namespace {

using namespace std::string_literals;

// Inherits from every lambda handed in and pulls their call operators into one overload set, so
// std::visit picks the lambda by the type the variant holds. Without the using line, a call
// through several bases would be ambiguous.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} work out the lambda types by itself; closure types have no name to spell
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The bool lambda must stay beside the int32_t one: bool converts to int32_t, so without it a bool
// would still compile and be reported as Int.
KvKind KindOf(const KvValue& value) {
    return std::visit(Overloaded{[](int32_t) { return KvKind::Int; },
                                 [](const std::string&) { return KvKind::Text; },
                                 [](bool) { return KvKind::Bool; },
                                 [](const std::vector<int32_t>&) { return KvKind::IntArray; },
                                 [](const std::vector<std::string>&) { return KvKind::TextArray; }},
                      value);
}

// Picks the setter from the type held and hands back its result. As in KindOf, a missing bool case
// would quietly store false through SetInt as 0.
bool Write(KvStore& store, std::string_view key, const KvValue& value) {
    return std::visit(
        Overloaded{[&](int32_t v) { return store.SetInt(key, v); },
                   [&](const std::string& v) { return store.SetText(key, v); },
                   [&](bool v) { return store.SetBool(key, v); },
                   [&](const std::vector<int32_t>& v) { return store.SetIntArray(key, v); },
                   [&](const std::vector<std::string>& v) { return store.SetTextArray(key, v); }},
        value);
}

// `key` holds exactly `value`: every getter of its kind gives it back, every
// other getter gives the absent value, and it is the store's only entry.
void ExpectHoldsOnly(const KvStore& store, const std::string& key, const KvValue& value) {
    // The kind comes from the expected value, not from the store, so a wrong kind in the store
    // cannot agree with itself.
    const KvKind kind = KindOf(value);
    EXPECT_TRUE(store.HasKey(key));
    // Comparing the whole list also catches a leftover entry or a wrong kind, which the getters
    // alone could miss.
    EXPECT_EQ(store.Entries(), (std::vector<KvEntry>{{key, kind, value}}));

    auto is = [&](KvKind k) { return kind == k; };
    // std::get runs only when the kind matches; on any other alternative it would throw
    // std::bad_variant_access.
    EXPECT_EQ(store.GetInt(key),
              is(KvKind::Int) ? std::optional(std::get<int32_t>(value)) : std::nullopt);
    EXPECT_EQ(store.GetText(key),
              is(KvKind::Text) ? std::optional(std::get<std::string>(value)) : std::nullopt);
    // Both defaults are tried because one could match by chance: a stored Int must give false for
    // false and true for true, while a stored bool must ignore both.
    for (bool defaultValue : {false, true}) {
        EXPECT_EQ(store.GetBool(key, defaultValue),
                  is(KvKind::Bool) ? std::get<bool>(value) : defaultValue);
    }
    // An empty stored array and a value of another kind both read as empty here; the HasKey and
    // Entries checks above tell them apart from a missing key.
    EXPECT_EQ(store.GetIntArray(key), is(KvKind::IntArray) ? std::get<std::vector<int32_t>>(value)
                                                           : std::vector<int32_t>{});
    EXPECT_EQ(store.GetTextArray(key), is(KvKind::TextArray)
                                           ? std::get<std::vector<std::string>>(value)
                                           : std::vector<std::string>{});
}

std::vector<int32_t> HundredInts() {
    std::vector<int32_t> values;
    // Spreads distinct values over nearly the whole int32_t range without overflow: i = 0 gives
    // -2'000'000'000, i = 50 gives 50 and i = 99 gives 1'960'000'099.
    for (int32_t i = 0; i < 100; ++i) values.push_back((i - 50) * 40'000'000 + i);
    return values;
}

std::vector<std::string> HundredTexts() {
    std::vector<std::string> values;
    // Empty texts at 0, 7, 14 up to 98 sit between multi-byte ones, so an entry that is dropped or
    // joined to its neighbour shifts the rest and shows.
    for (int i = 0; i < 100; ++i)
        values.push_back(i % 7 == 0 ? "" : "ステージ " + std::to_string(i));
    return values;
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
struct ValueCase {
    std::string name;
    KvValue value;
};

// GoogleTest finds this by argument type and prints the name in place of a raw dump of the
// object's bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

class KvStoreTest : public StoreTest {};
class KvStoreValueTest : public StoreTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(KvStoreValueTest, ReadsBackOnlyAsItsOwnKindBeforeAndAfterReopening) {
    const KvValue& value = GetParam().value;
    {
        // The inner block destroys this store before the next one opens, so the second check reads
        // what was saved, not what the first object still held.
        std::unique_ptr<KvStore> store = OpenHealthy();
        ASSERT_TRUE(Write(*store, "GotSeedsInStage", value));
        ExpectHoldsOnly(*store, "GotSeedsInStage", value);
    }
    std::unique_ptr<KvStore> reopened = OpenHealthy();
    ExpectHoldsOnly(*reopened, "GotSeedsInStage", value);
}

// The s suffix keeps bytes past a NUL: "before\0after"s is 12 bytes, where a plain literal would
// stop at 6. An array holding one empty text and an array holding none are separate cases, as they
// must not read back alike.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, KvStoreValueTest,
    ::testing::Values(ValueCase{"IntZero", int32_t{0}}, ValueCase{"IntMin", int32_t{INT32_MIN}},
                      ValueCase{"IntMax", int32_t{INT32_MAX}},
                      ValueCase{"IntMinusOne", int32_t{-1}}, ValueCase{"TextEmpty", ""s},
                      ValueCase{"TextJapanese", "ステージ１　クリア！"s},
                      ValueCase{"TextWithNul", "before\0after"s}, ValueCase{"TextOnlyNul", "\0"s},
                      ValueCase{"TextNotUtf8", "\xff\xfe\x80"s}, ValueCase{"BoolFalse", false},
                      ValueCase{"BoolTrue", true},
                      ValueCase{"IntArrayEmpty", std::vector<int32_t>{}},
                      ValueCase{"IntArrayOne", std::vector<int32_t>{INT32_MIN}},
                      ValueCase{"IntArrayHundred", HundredInts()},
                      ValueCase{"TextArrayEmpty", std::vector<std::string>{}},
                      ValueCase{"TextArrayOneEmptyText", std::vector<std::string>{""}},
                      ValueCase{"TextArrayEmptyTextsAround",
                                std::vector<std::string>{"", "2024/05/01", "", "a\0b"s, ""}},
                      ValueCase{"TextArrayHundred", HundredTexts()}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST_F(KvStoreTest, AbsentKeyReadsAsAbsentInEveryKind) {
    std::unique_ptr<KvStore> store = OpenHealthy();
    // The absent key is a prefix of this one, so a lookup by prefix would wrongly find the 1.
    ASSERT_TRUE(store->SetInt("OnBGMx", 1));  // a neighbour, not the key itself

    EXPECT_FALSE(store->HasKey("OnBGM"));
    EXPECT_EQ(store->GetInt("OnBGM"), std::nullopt);
    EXPECT_EQ(store->GetText("OnBGM"), std::nullopt);
    EXPECT_TRUE(store->GetBool("OnBGM", true));
    EXPECT_FALSE(store->GetBool("OnBGM", false));
    EXPECT_TRUE(store->GetIntArray("OnBGM").empty());
    EXPECT_TRUE(store->GetTextArray("OnBGM").empty());
}

TEST_F(KvStoreTest, WritingAnotherKindReplacesTheValueWhole) {
    // One key rewritten through every kind, arrays also shrinking to nothing:
    // nothing of an earlier value may show through a later one.
    const std::vector<KvValue> writes = {
        int32_t{5},
        "五"s,
        false,
        HundredInts(),
        std::vector<int32_t>{7},
        std::vector<int32_t>{},
        HundredTexts(),
        std::vector<std::string>{"", ""},
        std::vector<std::string>{},
        true,
        int32_t{-1},
    };
    std::unique_ptr<KvStore> store = OpenHealthy();
    for (size_t i = 0; i < writes.size(); ++i) {
        // Failures inside ExpectHoldsOnly point at the helper's own lines; the trace adds which
        // write led there.
        SCOPED_TRACE("write " + std::to_string(i));
        ASSERT_TRUE(Write(*store, "SavedMovieDates", writes[i]));
        ExpectHoldsOnly(*store, "SavedMovieDates", writes[i]);
    }
}

TEST_F(KvStoreTest, KeysAreExactBytesAndListInByteOrder) {
    // Keys that differ only past a NUL, by case, or carry SQL must all stay apart.
    const std::vector<std::string> keys = {
        "b", "a\0b"s, "", "Z", "a'); DROP TABLE entries; --", "日本", "a", "a\0"s,
    };
    {
        std::unique_ptr<KvStore> store = OpenHealthy();
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each value is its key's index, so merged keys give themselves away: if keys ended at
            // a NUL, "a\0b", "a" and "a\0" would be one, and reading key 1 would give 7.
            ASSERT_TRUE(store->SetInt(keys[i], static_cast<int32_t>(i)));
        }
    }
    std::unique_ptr<KvStore> store = OpenHealthy();
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int32_t>(i)) << "key #" << i;
    }
    std::vector<std::string> listed;
    for (const KvEntry& entry : store->Entries()) listed.push_back(entry.key);
    // A key comes before any longer key it begins, 'Z' before 'a', NUL before the apostrophe, and
    // the UTF-8 bytes of the Japanese key after all ASCII.
    const std::vector<std::string> byteOrder = {
        "", "Z", "a", "a\0"s, "a\0b"s, "a'); DROP TABLE entries; --", "b", "日本",
    };
    EXPECT_EQ(listed, byteOrder);
}

TEST_F(KvStoreTest, DeleteKeyRemovesOnlyThatKey) {
    {
        std::unique_ptr<KvStore> store = OpenHealthy();
        ASSERT_TRUE(store->SetIntArray("GotSeedsInStage", HundredInts()));
        ASSERT_TRUE(store->SetBool("OnSFX", false));
        ASSERT_TRUE(store->SetText("Name", "ポムキ"));

        EXPECT_TRUE(store->DeleteKey("GotSeedsInStage"));
        // Deleting a key that was never written still returns true: the result tells of failure,
        // not of whether an entry was there.
        EXPECT_TRUE(store->DeleteKey("NeverWritten"));
        EXPECT_FALSE(store->HasKey("GotSeedsInStage"));
        EXPECT_TRUE(store->GetIntArray("GotSeedsInStage").empty());
    }
    std::unique_ptr<KvStore> store = OpenHealthy();
    // Name comes first although OnSFX was written earlier, since entries are listed by key.
    EXPECT_EQ(store->Entries(), (std::vector<KvEntry>{
                                    {"Name", KvKind::Text, "ポムキ"s},
                                    {"OnSFX", KvKind::Bool, false},
                                }));
}

TEST_F(KvStoreTest, DeleteAllErasesEveryKindAndTheStoreStaysUsable) {
    const std::vector<std::string> keys = {"ClearStage", "SavedMovieStageNames", "OnBGM",
                                           "GotSeedsInStage", "Other"};
    {
        std::unique_ptr<KvStore> store = OpenHealthy();
        ASSERT_TRUE(store->SetInt(keys[0], 12));
        ASSERT_TRUE(store->SetTextArray(keys[1], HundredTexts()));
        ASSERT_TRUE(store->SetBool(keys[2], false));
        // An empty array is still an entry, so DeleteAll has to remove it too.
        ASSERT_TRUE(store->SetIntArray(keys[3], std::vector<int32_t>{}));
        ASSERT_TRUE(store->SetText(keys[4], "x"));

        EXPECT_TRUE(store->DeleteAll());
        EXPECT_TRUE(store->Entries().empty());
        for (const std::string& key : keys) EXPECT_FALSE(store->HasKey(key)) << key;
        // OnBGM was stored as false, so getting true back proves that the default is used and the
        // old value is gone.
        EXPECT_TRUE(store->GetBool("OnBGM", true));
        ASSERT_TRUE(store->SetInt("ClearStage", 1));
    }
    std::unique_ptr<KvStore> store = OpenHealthy();
    // Only the write made after DeleteAll is left after reopening, with 1 and not the earlier 12.
    EXPECT_EQ(store->Entries(), (std::vector<KvEntry>{{"ClearStage", KvKind::Int, int32_t{1}}}));
}

}  // namespace
}  // namespace pomki
