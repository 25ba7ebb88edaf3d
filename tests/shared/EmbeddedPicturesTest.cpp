// The fixed pictures: each is packed, has the size its users draw it at,
// is read once and then shared.

#include "shared/EmbeddedPictures.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <stdexcept>

namespace EP = EmbeddedPictures;

namespace {

// Ties the name under which a picture is packed to the accessor that hands it out and the size it
// must have. The two names need not agree: picexpand2 reads picexpand.jpg and searchpic reads
// SearchPic.png.
struct PictureCase {
    const char* resource;
    EP::Picture (*accessor)();
    QSize size;
};

const QSize kToolbar(32, 32);
const QSize kButton(16, 16);

// The order here matters: the read-once test calls the accessors in this order and expects the
// loader to see the names in the same order. A resource listed twice would break that test, since
// its second entry would cause no second read.
const PictureCase kPictures[] = {
    {"np_carbattery_1942198_2489D3", EP::np_carbattery_1942198_2489D3, kToolbar},
    {"np_oil_2157504_FF9300", EP::np_oil_2157504_FF9300, kToolbar},
    {"np_service_1880934_4CD137", EP::np_service_1880934_4CD137, kToolbar},
    {"np_gas_1529202_5E588A", EP::np_gas_1529202_5E588A, kToolbar},
    {"np_tire_1226332_487EB0", EP::np_tire_1226332_487EB0, kToolbar},
    {"np_fuel_2376581_B13634", EP::np_fuel_2376581_B13634, kToolbar},
    {"np_fuse_2387445_AA7942", EP::np_fuse_2387445_AA7942, kToolbar},
    {"np_enhancetool_1926058_0001E1", EP::np_enhancetool_1926058_0001E1, kToolbar},
    {"np_inventory_2302634_48AF96", EP::np_inventory_2302634_48AF96, kToolbar},
    {"np_scale_690087_935B8C", EP::np_scale_690087_935B8C, kToolbar},
    {"np_caravan_924198_978C64", EP::np_caravan_924198_978C64, kToolbar},
    {"np_location_1521467_E84118", EP::np_location_1521467_E84118, kToolbar},
    {"np_campground_1116_B8E994", EP::np_campground_1116_B8E994, kToolbar},
    {"np_company_509354_273C75", EP::np_company_509354_273C75, kToolbar},
    {"np_tasklist_2243960_4C4C4C", EP::np_tasklist_2243960_4C4C4C, kToolbar},
    {"np_journal_2389044_942192", EP::np_journal_2389044_942192, kToolbar},
    {"AboutLogo", EP::AboutLogo, {160, 160}},
    {"beta", EP::beta, {98, 64}},
    {"general", EP::general, kToolbar},
    {"VehiclesWhiteImage", EP::VehiclesWhiteImage, {38, 38}},
    {"InventoryWhiteImage", EP::InventoryWhiteImage, {38, 38}},
    {"AddItemImage", EP::AddItemImage, {25, 25}},
    {"RemoveItemImage", EP::RemoveItemImage, {25, 25}},
    {"picBlank.png", EP::picBlank, {320, 240}},
    {"picexpand.jpg", EP::picexpand2, kButton},
    {"picexport.png", EP::picexport, kButton},
    {"picrotateCW.png", EP::picrotateCW, kButton},
    {"picrotateCCW.jpg", EP::picrotateCCW, kButton},
    {"picarrow2.png", EP::picarrow2, kButton},
    {"picpen.jpg", EP::picpen, kButton},
    {"print.png", EP::print, kButton},
    {"SearchPic.png", EP::searchpic, {22, 22}},
    {"DEFpic.png", EP::DEFpic, {48, 48}},
    {"TireWarn.png", EP::TireWarn, {64, 64}},
};

// Starts and ends each test from a reset state. Loaders installed by the tests capture locals by
// reference, so one left in place would refer to variables that are gone once its test has
// returned.
class EmbeddedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { EP::ResetState(); }
    void TearDown() override { EP::ResetState(); }
};

TEST_F(EmbeddedPicturesTest, EveryPictureIsPackedAtItsSizeInItsFileKindAndSharedOnceRead)
{
    // Guards the table itself: the loops below would still pass if an entry were dropped from it.
    ASSERT_EQ(std::size(kPictures), 34u);
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.resource);
        const EP::Picture first = c.accessor();
        ASSERT_TRUE(first);
        EXPECT_FALSE(first->isNull());
        EXPECT_EQ(first->size(), c.size);
        // Compares addresses, not pixels: the second call must hand out the very object the first
        // one did.
        EXPECT_EQ(c.accessor().get(), first.get());

        const QString resource = QString::fromLatin1(c.resource);
        // Opens the packed data directly, past the accessor, because a decoded picture no longer
        // tells its file kind. Names without a suffix, such as AboutLogo, must be PNG too.
        QImageReader reader(QStringLiteral(":/pictures/") + resource);
        if (resource.endsWith(QLatin1String(".jpg")))
            EXPECT_EQ(reader.format(), "jpeg");
        else
            EXPECT_EQ(reader.format(), "png");
    }
}

TEST_F(EmbeddedPicturesTest, EachResourceIsReadOnceUnderItsResourceNameAndOnlyWhenFirstAskedFor)
{
    QStringList asked;
    // Records each name and then loads the real picture, so the accessors behave as usual while
    // their reads are counted.
    EP::SetLoader([&](const QString& name) {
        asked << name;
        return EP::LoadResource(name);
    });

    // Installing a loader must not read anything by itself.
    EXPECT_TRUE(asked.isEmpty());
    // Two calls for each picture, yet the list expected below holds each name once: the second
    // call must be answered without the loader.
    for (const PictureCase& c : kPictures) {
        c.accessor();
        c.accessor();
    }

    QStringList expected;
    for (const PictureCase& c : kPictures)
        expected << QString::fromLatin1(c.resource);
    // One comparison covers the names, their order and the number of reads.
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(asked.contains(QStringLiteral("picexpand.jpg")));
    EXPECT_TRUE(asked.contains(QStringLiteral("SearchPic.png")));
}

TEST_F(EmbeddedPicturesTest, AMissingOrFailingPictureIsAskedForAgainAndLeavesTheOthersAlone)
{
    // Taken straight from LoadResource before the scripted loader is installed, so that its
    // address can later be recognised as the one the accessor returns.
    const auto real = EP::LoadResource(QStringLiteral("beta"));
    ASSERT_TRUE(real);

    enum class Answer { None, Fail, Find };
    Answer answer = Answer::None;
    int betaAsks = 0;
    // Only beta is scripted and counted. Changing `answer` between calls changes what the same
    // loader does, because it is captured by reference.
    EP::SetLoader([&](const QString& name) -> EP::Picture {
        if (name != QLatin1String("beta"))
            return EP::LoadResource(name);
        ++betaAsks;
        if (answer == Answer::Fail)
            throw std::runtime_error("unreadable");
        return answer == Answer::Find ? real : nullptr;
    });

    const EP::Picture logo = EP::AboutLogo();
    // An empty answer must not be remembered: two calls make two asks.
    EXPECT_FALSE(EP::beta());
    EXPECT_FALSE(EP::beta());
    EXPECT_EQ(betaAsks, 2);

    answer = Answer::Fail;
    // The loader's exception reaches the caller, and the failed attempt still counts as an ask,
    // the third.
    EXPECT_THROW(EP::beta(), std::runtime_error);
    EXPECT_EQ(betaAsks, 3);

    answer = Answer::Find;
    // The fourth ask finds the picture. The call after it gets the same object without asking, so
    // the count stays at 4.
    EXPECT_EQ(EP::beta().get(), real.get());
    EXPECT_EQ(EP::beta().get(), real.get());
    EXPECT_EQ(betaAsks, 4);
    EXPECT_EQ(EP::AboutLogo().get(), logo.get());
}

TEST_F(EmbeddedPicturesTest, AnUnknownResourceNameGivesNoPicture)
{
    // Resource names must match in full: the first is the accessor's name, not the file's, and the
    // second lacks its .png.
    EXPECT_FALSE(EP::LoadResource(QStringLiteral("picexpand2")));
    EXPECT_FALSE(EP::LoadResource(QStringLiteral("SearchPic")));
}

} // namespace
