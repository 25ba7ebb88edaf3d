#pragma once

// Reads one kind of owner's gallery pictures alongside a walk over those
// owners in rising id order, so that only the current owner's pictures are
// held (the service export).

#include "data/PictureRecords.h"
#include "platform/RowReader.h"

#include <vector>

class PictureWalk {
public:
    // Needs the open main database.
    explicit PictureWalk(PictureRecords::Owner owner);
    // The pictures of owner `id`, in the order they were added; ids must come
    // in rising order.
    std::vector<PictureRecords::Picture> of(qint64 id);

private:
    platform::RowReader m_row;
    bool m_more = false;
};
