/*
 * Checks that a call to InitFileTypes fills the static pAllFileTypes lists of six file-type
 * classes and leaves six sample names registered with platform::FileType.
 */
#include "app/InitFileTypes.h"
#include "data/filetypes/ImageFileTypes.h"
#include "data/filetypes/RSDB.h"
#include "data/filetypes/TextFileTypes.h"
#include "data/filetypes/csv_xmlFileType.h"
#include "data/filetypes/pdfFileType.h"
#include "data/filetypes/xmlFileType.h"

#include <gtest/gtest.h>

namespace {

TEST(InitFileTypesTest, FillsAndRegistersEverySet)
{
    InitFileTypes();
    // The sizes are exact, so a type added to or dropped from a set fails here until its number is
    // changed.
    EXPECT_EQ(ImageFileTypes::pAllFileTypes.size(), 32u);
    EXPECT_EQ(TextFileTypes::pAllFileTypes.size(), 8u);
    EXPECT_EQ(pdfFileType::pAllFileTypes.size(), 1u);
    EXPECT_EQ(RSDB::pAllFileTypes.size(), 1u);
    EXPECT_EQ(xmlFileType::pAllFileTypes.size(), 1u);
    EXPECT_EQ(csv_xmlFileType::pAllFileTypes.size(), 2u);
    // Names alone now stand for their kinds.
    for (const char* name : {"image/gif", "any", "pdf", "WMRL", "xml", "csv"})
        EXPECT_TRUE(platform::FileType::Registered(QString::fromLatin1(name))) << name;
}

} // namespace
