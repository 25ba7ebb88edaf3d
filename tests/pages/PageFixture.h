#pragma once

// What a page test needs: a database prepared as at start in the test's own
// support folder and opened as the shared connection, the pick lists built,
// a fake main window, scripted dialogs and modal windows, and a restart that
// closes and reopens the file the way quitting and starting again would.

#include "FakePageHost.h"
#include "../data/OpenDataFixture.h"
#include "../shared/ModalScript.h"

#include "UserInput.h"

#include "data/PickLists.h"
#include "shared/PictureGallery.h"
#include "shared/WinPict.h"

#include <QImage>

#include <memory>

namespace testing_support {

class PageFixture : public OpenDataFixture {
protected:
    void SetUp() override
    {
        OpenDataFixture::SetUp();
        GlobalModule::BuildAllPickLists();
    }

    // Opens the page the way the main window does at start: installed,
    // opened while start-up runs, then start-up is done and the page shown.
    template <class Page>
    std::unique_ptr<Page> openPage(int index)
    {
        auto page = std::make_unique<Page>();
        page->resize(1150, 680);
        host.install(index, page.get());
        page->Open();
        GlobalModule::gStartDone = true;
        page->show();
        return page;
    }

    // Quits and starts again on the same file: the connection and the whole
    // program state go; the caller opens its page anew.
    void restart()
    {
        host = FakePageHost();
        closeData();
        openData();
        GlobalModule::BuildAllPickLists();
    }

    qint64 count(const QString& table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt64();
    }

    // Presses the gallery's add with a picture file ready to be chosen; true
    // when the file was asked for. The picture viewer an add opens is closed.
    bool pressPictureAdd(PictureGallery& gallery)
    {
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = tempPath(QStringLiteral("added.png"));
        if (!picture.save(path))
            ADD_FAILURE() << "no picture file";
        files.answers.push_back(path);
        gallery.bbImageAdd->click();
        settle();
        const bool asked = files.answers.empty();
        files.answers.clear();
        if (WinPict* viewer = WinPict::instance())
            viewer->close();
        settle();
        return asked;
    }

    FakePageHost host;
    ModalScript modals;

public:
    // For the helpers that prepare a page's data from outside the test.
    FakePageHost& pageHost() { return host; }
};

} // namespace testing_support
