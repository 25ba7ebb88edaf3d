/*
 * Runs the initialisers of six file-type sets one after another in a fixed order, holding no state
 * and passing back no result.
 */
#include "app/InitFileTypes.h"

#include "data/filetypes/ImageFileTypes.h"
#include "data/filetypes/RSDB.h"
#include "data/filetypes/TextFileTypes.h"
#include "data/filetypes/csv_xmlFileType.h"
#include "data/filetypes/pdfFileType.h"
#include "data/filetypes/xmlFileType.h"


void InitFileTypes()
{
    ImageFileTypes::_Initialize();
    TextFileTypes::_Initialize();
    pdfFileType::_Initialize();
    RSDB::_Initialize();
    xmlFileType::_Initialize();
    csv_xmlFileType::_Initialize();
}

