/*
 * Holds the text kinds and the "any" kind, filled from one table by _Initialize. FileTypeSet::Fill
 * stores each new kind through its row's pointer and lists it in pAllFileTypes, so the accessors
 * return null before that call.
 */
#include "data/filetypes/TextFileTypes.h"

namespace TextFileTypes {

std::vector<FileTypeSet::Kind> pAllFileTypes;

namespace {

FileTypeSet::Kind pText;
FileTypeSet::Kind pTextHtml;
// Takes program sources as well as plain text, such as ".cpp", ".h" and ".java".
FileTypeSet::Kind pTextPlain;
FileTypeSet::Kind pTextRichtext;
FileTypeSet::Kind pTextTabSeparatedValues;
FileTypeSet::Kind pTextXSetext;
FileTypeSet::Kind pTextXml;
// The one kind here whose Mac type is not "TEXT". Its row is last, so it also ends pAllFileTypes.
FileTypeSet::Kind pAny;

} // namespace

FileTypeSet::Kind Text() { return pText; }
FileTypeSet::Kind TextHtml() { return pTextHtml; }
FileTypeSet::Kind TextPlain() { return pTextPlain; }
FileTypeSet::Kind TextRichtext() { return pTextRichtext; }
FileTypeSet::Kind TextTabSeparatedValues() { return pTextTabSeparatedValues; }
FileTypeSet::Kind TextXSetext() { return pTextXSetext; }
FileTypeSet::Kind TextXml() { return pTextXml; }
FileTypeSet::Kind Any() { return pAny; }

void _Initialize()
{
    FileTypeSet::Fill({
                          {&pText, "text", "", "TEXT", "R*ch"},
                          {&pTextHtml, "text/html", ".htm;.html;.xhtml;.shtml", "TEXT", "????"},
                          {&pTextPlain, "text/plain", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt", "TEXT", "????"},
                          {&pTextRichtext, "text/richtext", ".rtx", "TEXT", "text"},
                          {&pTextTabSeparatedValues, "text/tab-separated-values", ".tsv", "TEXT", "XCEL"},
                          {&pTextXSetext, "text/x-setext", ".etx", "TEXT", "ezVu"},
                          {&pTextXml, "text/xml", ".xml", "TEXT", "R*ch"},
                          {&pAny, "any", "", "????", "????"},
                      },
                      pAllFileTypes);
}

} // namespace TextFileTypes
