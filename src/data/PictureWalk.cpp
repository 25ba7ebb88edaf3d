/*
 * Merges one ordered query with the caller's rising owner ids in a single forward pass.
 */
#include "data/PictureWalk.h"

#include "data/Data.h"
#include "platform/Database.h"

PictureWalk::PictureWalk(PictureRecords::Owner owner)
    : m_row(*Data::MainDB,
            QStringLiteral("SELECT ownerid, id, picturename, picturedata FROM t_picture277 WHERE owner = ?"
                           " ORDER BY ownerid, id"),
            {PictureRecords::OwnerWord(owner)})
{
    m_more = m_row.next();
}

std::vector<PictureRecords::Picture> PictureWalk::of(qint64 id)
{
    std::vector<PictureRecords::Picture> pictures;
    // Skips rows of owners not asked for. The reader cannot go back, so asking for the same id
    // twice gives an empty second result.
    while (m_more && m_row.int64(0) < id)
        m_more = m_row.next();
    for (; m_more && m_row.int64(0) == id; m_more = m_row.next())
        pictures.push_back({m_row.int64(1), m_row.text(2), m_row.value(3).toBytes()});
    return pictures;
}
