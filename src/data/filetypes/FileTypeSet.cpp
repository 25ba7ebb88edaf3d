#include "data/filetypes/FileTypeSet.h"

namespace FileTypeSet {

void Fill(std::initializer_list<Row> rows, std::vector<Kind>& all)
{
    // Filled once in the program; a second fill starts the list afresh.
    all.clear();
    for (const Row& r : rows) {
        *r.property = std::make_shared<platform::FileType>();
        platform::FileType& k = **r.property;
        k.SetName(QString::fromUtf8(r.name));
        k.SetExtensions(QString::fromUtf8(r.extensions));
        k.SetMacType(QString::fromUtf8(r.macType));
        k.SetMacCreator(QString::fromUtf8(r.macCreator));
        k.SetMIMEType(QString());
        k.SetImported(true);
        k.SetConformsTo(QStringLiteral(", public.data"));
        all.push_back(*r.property);
        // Registered now, so that the name alone serves drop targets.
        k.ToString();
    }
}

} // namespace FileTypeSet
