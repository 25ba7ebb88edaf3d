/*
 * Checks six sets of file kinds against fixed expectations: their sizes, the fields of their kinds
 * and the extensions they share. The sets are static state that the suite fills once, before its
 * first test, and the tests then only read. One helper joins the six lists into one, so that the
 * checks meant for every kind and the count of kinds per extension can run over a single list.
 */
#include "data/filetypes/ImageFileTypes.h"
#include "data/filetypes/RSDB.h"
#include "data/filetypes/TextFileTypes.h"
#include "data/filetypes/csv_xmlFileType.h"
#include "data/filetypes/pdfFileType.h"
#include "data/filetypes/xmlFileType.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class FileTypeSetsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the sizes and contents checked below do not depend on
    // which test runs first.
    static void SetUpTestSuite()
    {
        ImageFileTypes::_Initialize();
        TextFileTypes::_Initialize();
        pdfFileType::_Initialize();
        RSDB::_Initialize();
        xmlFileType::_Initialize();
        csv_xmlFileType::_Initialize();
    }

    static std::vector<FileTypeSet::Kind> everyKind()
    {
        std::vector<FileTypeSet::Kind> all;
        for (const auto* set : {&ImageFileTypes::pAllFileTypes, &TextFileTypes::pAllFileTypes,
                                &pdfFileType::pAllFileTypes, &RSDB::pAllFileTypes, &xmlFileType::pAllFileTypes,
                                &csv_xmlFileType::pAllFileTypes})
            all.insert(all.end(), set->begin(), set->end());
        return all;
    }
};

TEST_F(FileTypeSetsTest, EverySetHoldsItsKindsInOrderAndEachIsRegistered)
{
    EXPECT_EQ(ImageFileTypes::pAllFileTypes.size(), 32u);
    EXPECT_EQ(TextFileTypes::pAllFileTypes.size(), 8u);
    EXPECT_EQ(pdfFileType::pAllFileTypes.size(), 1u);
    EXPECT_EQ(RSDB::pAllFileTypes.size(), 1u);
    EXPECT_EQ(xmlFileType::pAllFileTypes.size(), 1u);
    EXPECT_EQ(csv_xmlFileType::pAllFileTypes.size(), 2u);
    EXPECT_EQ(ImageFileTypes::pAllFileTypes.front(), ImageFileTypes::ImageGif());
    EXPECT_EQ(ImageFileTypes::pAllFileTypes.back(), ImageFileTypes::ImageXXwd());
    // Two calls must give equal handles; the front and back checks above rely on the same
    // comparison.
    EXPECT_EQ(ImageFileTypes::ImageJpeg(), ImageFileTypes::ImageJpeg());

    const auto all = everyKind();
    // The sum of the sizes above: 32 + 8 + 1 + 1 + 1 + 2. The helper drops no duplicates, so a set
    // left out of it would show here.
    ASSERT_EQ(all.size(), 45u);
    for (const auto& k : all) {
        SCOPED_TRACE(k->Name().toStdString());
        EXPECT_TRUE(k->IsRegistered());
        EXPECT_EQ(k->MIMEType(), QString());
        EXPECT_TRUE(k->Imported());
        EXPECT_EQ(k->ConformsTo(), QStringLiteral(", public.data"));
        EXPECT_EQ(k->UTI(), QString());
        // A Mac type has four characters, with a shorter one padded by a space, as "IEF " below.
        // These three are the exceptions and stay at three.
        const bool threeLetters = QStringList{QStringLiteral("pdf"), QStringLiteral("csv"), QStringLiteral("xml")}
                                      .contains(k->MacType());
        EXPECT_EQ(k->MacType().size(), threeLetters ? 3 : 4);
    }
}

TEST_F(FileTypeSetsTest, TheKindsTheProgramNamesAreAsItNamesThem)
{
    // Adding two kinds joins their names with a semicolon, which is also the form of filter that
    // Accepts takes below.
    EXPECT_EQ(*ImageFileTypes::ImageJpeg() + *ImageFileTypes::ImagePng(), QStringLiteral("image/jpeg;image/png"));
    EXPECT_EQ(ImageFileTypes::ImageJpeg()->Extensions(), QStringLiteral(".jfif;.jpe;.jpeg;.jpg"));
    EXPECT_EQ(ImageFileTypes::ImageIef()->MacType(), QStringLiteral("IEF "));
    EXPECT_EQ(pdfFileType::pdf()->ToString(), QStringLiteral("pdf"));

    const auto wmrl = RSDB::wmrl();
    EXPECT_EQ(wmrl->Name(), QStringLiteral("WMRL"));
    EXPECT_EQ(wmrl->Extensions(), QStringLiteral(".wmrl"));
    EXPECT_EQ(wmrl->MacType(), QStringLiteral("wmrl"));
    EXPECT_EQ(wmrl->MacCreator(), QStringLiteral("wmr2"));
    EXPECT_EQ(platform::FileType::DialogFilter(wmrl->ToString()), QStringLiteral("WMRL (*.wmrl)"));

    EXPECT_EQ(TextFileTypes::Text()->Extensions(), QString());
    EXPECT_EQ(TextFileTypes::Any()->Extensions(), QString());
    // The "any" part lets a .docx through although "pdf" alone does not name it. The next check
    // shows that .JPG matches .jpg whatever the letter case.
    EXPECT_TRUE(platform::FileType::Accepts(QStringLiteral("pdf;any"), QStringLiteral("/x/manual.docx")));
    EXPECT_TRUE(platform::FileType::Accepts(QStringLiteral("image/jpeg"), QStringLiteral("/x/p.JPG")));
    EXPECT_FALSE(platform::FileType::Accepts(QStringLiteral("image/jpeg;image/gif;image/png"), QStringLiteral("/x/p.tif")));

    EXPECT_EQ(xmlFileType::xml()->Extensions(), QStringLiteral("xml"));
    EXPECT_EQ(xmlFileType::xml()->MacType(), QStringLiteral("csv"));
    EXPECT_EQ(csv_xmlFileType::xml()->Extensions(), QStringLiteral(".xml;.csv"));
    EXPECT_EQ(csv_xmlFileType::xml()->MacType(), QStringLiteral("xml"));
}

TEST_F(FileTypeSetsTest, SharedExtensionsBelongToSeparateKinds)
{
    // Counts, for each extension, the kinds that list it. Kinds without extensions, such as Text
    // and Any, add nothing because empty parts are skipped.
    QMap<QString, int> owners;
    for (const auto& k : everyKind())
        for (const QString& e : k->Extensions().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ++owners[e];
    EXPECT_EQ(owners.value(QStringLiteral(".jp2")), 4);
    EXPECT_EQ(owners.value(QStringLiteral(".pict")), 3);
    for (const char* two : {".png", ".pbm", ".pgm", ".ppm", ".xbm", ".xpm", ".pic", ".pct", ".mac", ".rgb", ".tif", ".tiff"})
        EXPECT_EQ(owners.value(QString::fromLatin1(two)), 2) << two;
    // .xml: text/xml and both kinds of csv_xml (the lone xml kind writes it without a dot).
    EXPECT_EQ(owners.value(QStringLiteral(".xml")), 3);
}

} // namespace
