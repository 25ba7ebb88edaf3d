/*
 * Kinds are turned into text, which puts them in a registry looked up by name, and the dialog
 * filter and the drop check are then asked about names joined with semicolons. The registry
 * outlives a single test, so the names used here start with "test/" and the tests let their kinds
 * go at the end. A kind has to be alive and turned into text, by ToString or by "+", before a
 * lookup of its name can succeed.
 */
#include "platform/FileType.h"

#include <gtest/gtest.h>

#include <memory>

using platform::FileType;

namespace {

// Filling in the fields does not register the kind. The caller has to hold the returned pointer
// while it looks the name up, because destroying the kind withdraws its registration.
std::unique_ptr<FileType> kind(const QString& name, const QString& extensions)
{
    auto k = std::make_unique<FileType>();
    k->SetName(name);
    k->SetExtensions(extensions);
    k->SetMacType(QStringLiteral("TEST"));
    return k;
}

TEST(FileTypeTest, TurningAKindIntoTextRegistersItOnceAndAChangeWithdrawsIt)
{
    auto k = kind(QStringLiteral("test/reg"), QStringLiteral(".reg"));
    EXPECT_FALSE(FileType::Registered(QStringLiteral("test/reg")));
    EXPECT_EQ(k->ToString(), QStringLiteral("test/reg"));
    // Asking again must give the same name and leave the one registration in place.
    EXPECT_EQ(k->ToString(), QStringLiteral("test/reg"));
    // The lookup ignores case: the kind was registered in small letters.
    ASSERT_TRUE(FileType::Registered(QStringLiteral("TEST/REG")));
    EXPECT_EQ(FileType::Registered(QStringLiteral("test/reg"))->MacType, QStringLiteral("TEST"));

    k->SetMacType(QStringLiteral("NEW "));
    // A changed field makes the registered entry out of date, so it is withdrawn until the next
    // ToString registers the new values.
    EXPECT_FALSE(k->IsRegistered());
    EXPECT_FALSE(FileType::Registered(QStringLiteral("test/reg")));
    k->ToString();
    EXPECT_EQ(FileType::Registered(QStringLiteral("test/reg"))->MacType, QStringLiteral("NEW "));

    // A newer kind of the same name keeps its registration when the old one goes.
    auto newer = kind(QStringLiteral("test/reg"), QStringLiteral(".reg2"));
    newer->ToString();
    k.reset();
    ASSERT_TRUE(FileType::Registered(QStringLiteral("test/reg")));
    EXPECT_EQ(FileType::Registered(QStringLiteral("test/reg"))->Extensions, QStringLiteral(".reg2"));
    newer.reset();
    EXPECT_FALSE(FileType::Registered(QStringLiteral("test/reg")));
}

TEST(FileTypeTest, AddedKindsJoinTheirNamesAndServeFiltersAndDrops)
{
    auto a = kind(QStringLiteral("test/a"), QStringLiteral(".aa;.a"));
    auto b = kind(QStringLiteral("test/b"), QStringLiteral("b"));   // no dot
    auto any = kind(QStringLiteral("test/any"), QString());
    EXPECT_EQ(*a + *b, QStringLiteral("test/a;test/b"));
    EXPECT_TRUE(b->IsRegistered());
    // A name that already ends in a semicolon gets no second one when another is added.
    auto semi = kind(QStringLiteral("test/a;"), QString());
    EXPECT_EQ(*semi + *b, QStringLiteral("test/a;test/b"));
    // This kind takes no part in an addition, so it needs its own ToString before the filters
    // below can find it.
    any->ToString();

    struct FilterCase {
        QString names;
        QString filter;
    };
    // Several names give a first entry that covers them together, then one entry for each. "b"
    // becomes *.b although it was given without a dot. A kind without extensions stands for *,
    // which replaces the other patterns in the joint entry.
    const FilterCase filters[] = {
        {QStringLiteral("test/a"), QStringLiteral("test/a (*.aa *.a)")},
        {QStringLiteral("test/a;test/b"), QStringLiteral("test/a, test/b (*.aa *.a *.b);;test/a (*.aa *.a);;test/b (*.b)")},
        {QStringLiteral("test/any"), QStringLiteral("test/any (*)")},
        {QStringLiteral("test/a;test/any"), QStringLiteral("test/a, test/any (*);;test/a (*.aa *.a);;test/any (*)")},
    };
    for (const FilterCase& c : filters)
        EXPECT_EQ(FileType::DialogFilter(c.names), c.filter) << c.names.toStdString();

    struct DropCase {
        QString names;
        QString file;
        bool accepted;
    };
    // Extensions compare without regard to case. "/x/a" is refused because "a" is its whole name,
    // not an extension. A name that nobody registered accepts no file.
    const DropCase drops[] = {
        {QStringLiteral("test/a"), QStringLiteral("/x/photo.AA"), true},
        {QStringLiteral("test/a"), QStringLiteral("/x/photo.b"), false},
        {QStringLiteral("test/a"), QStringLiteral("/x/a"), false},
        {QStringLiteral("test/a;test/b"), QStringLiteral("/x/doc.b"), true},
        {QStringLiteral("test/any"), QStringLiteral("/x/anything"), true},
        {QStringLiteral("test/never"), QStringLiteral("/x/photo.aa"), false},
    };
    for (const DropCase& c : drops)
        EXPECT_EQ(FileType::Accepts(c.names, c.file), c.accepted) << c.names.toStdString() << " " << c.file.toStdString();
}

} // namespace
