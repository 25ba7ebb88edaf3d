#pragma once

// The frame every record page of the main window shares: its name, the
// host it reaches the rest of the program through, the vehicle filter pop-up
// it may carry and when the page's list follows it, its record editors (which answer the Record menu and the
// question before quitting), File > Print, and the modified mark.

#include "pages/VehicleFilter.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class PageHost;
class QColor;
class RecordEditor;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

// The Record menu's four record items; the menu sends them to the page on show.
enum class RecordCommand { New, Save, Delete, Cancel };

class PageContainer : public QWidget {
    Q_OBJECT
public:
    explicit PageContainer(const QString& pageName, QWidget* parent = nullptr);

    const QString& PageName() const { return m_pageName; }

    // The window holding the page; set by the main window when it installs it.
    PageHost* Host() const { return m_host; }
    void SetHost(PageHost* host) { m_host = host; }

    // The page's first opening, once the page is installed and the database
    // is open: the page's own Event_Open, then its editors start themselves
    // (those that start when the page opens, or when shown and it is shown).
    void Open();
    bool Opened() const { return m_opened; }
    // What the page itself does at its opening: fills its pop-ups and lists.
    virtual void Event_Open() {}
    // The page's first showing once opened: runs Event_FirstShown once, before
    // any of its editors that start when first shown (they call it first).
    void FirstShown();

    // The page's vehicle filter, or nullptr when it has none.
    virtual platform::PopupMenu* VehiclePopup() { return m_vehiclePopup; }
    // Fills the vehicle filter and chooses the shared vehicle in it.
    void RefreshFilterPopups();
    // The list File > Print prints while the page is shown, or nullptr, and
    // the title printed above it.
    virtual platform::ListBox* PrintableList() { return nullptr; }
    virtual QString PrintTitle() const { return m_pageName; }
    // Enables the Record menu items that fit the page's buttons, by item name
    // (by default those of the editor the menu follows, if any).
    virtual void Event_EnableMenuItems(const std::function<void(const QString&)>& enable);
    // A Record menu item chosen while the page is shown: the page presses its
    // matching button (by default the menu editor's). True when taken.
    virtual bool RecordMenuCommand(RecordCommand command);
    // A Record > Sort item (by item name) chosen while the page is shown. The
    // Sort items are off unless the page enables them in Event_EnableMenuItems.
    virtual bool SortMenuCommand(const QString& item) { Q_UNUSED(item); return false; }

    // Before quitting (File > Quit or closing the window), asked of every
    // page in page order: false when the page holds edits and the user chose
    // not to go on, which stops the quit. By default each of the page's
    // editors asks in turn (a parent for its dependents), with the page on show.
    virtual bool SaveAtQuit();
    // The quit was stopped (by this page or a later one): the editors that
    // had answered read as they did before.
    void QuitAbandoned();

    // Refills the page's vendor (component) pop-up menus from the shared
    // lists: at the page's own loads, and when the host passes on a change.
    virtual void PopMenuVendor() {}
    virtual void PopMenuPart() {}
    // Selects the record with that key (a service's id, a component's name)
    // in the page's list, as another page asks when it leads to it; false
    // when the list does not hold it.
    virtual bool SelectRecord(const QString& key) { Q_UNUSED(key); return false; }
    // A vendor known only by its name was added from another page (the
    // Vendors page lists and selects it).
    virtual void VendorAdded(const QString& name) { Q_UNUSED(name); }
    // Stores a record known only by its name on behalf of another page (a
    // vehicle named on a component); false when nothing was stored.
    virtual bool AddRecordNamed(const QString& name) { Q_UNUSED(name); return false; }
    // Another page changed the stored record with that key (a fill raised a
    // vehicle's odometer): the page shows it anew when it is the one loaded.
    virtual void RecordChanged(const QString& key) { Q_UNUSED(key); }

    // Every editor of the page, in the order they were made (each joins when
    // it is made); the editor the Record menu follows (the first by default).
    const QList<RecordEditor*>& RecordEditors() const { return m_editors; }
    void AddRecordEditor(RecordEditor* editor);
    RecordEditor* MenuEditor() const { return m_menuEditor; }
    void SetMenuEditor(RecordEditor* editor) { m_menuEditor = editor; }
    // The modified mark is on while any of the page's editors holds edits.
    void UpdateModifiedMark();

    // A page takes the height the window gives it: a caption that would
    // wrap into more lines does not make the window scroll for the height
    // the page would like (its least height still counts).
    bool hasHeightForWidth() const override { return false; }
    // Brings forward every tab of the page that holds the widget, for a
    // question or a command about what it shows.
    void ShowTabsHolding(QWidget* widget);

protected:
    // The page's vehicle filter: the header band with the page's title and
    // the "Vehicle:" pop-up, whose choice runs `handler` (the page's
    // VehiclePopup_Change). `follow` brings the page's list up to the shared
    // choice; the page runs it through FollowVehicleChoice or
    // RefreshWhenFree. Without `follow` the page only shares the choice.
    VehicleFilter::Header MakeVehicleFilter(platform::Anchors& anchors, const QString& title,
                                            const QString& titleName, const QColor& fill,
                                            std::function<void()> handler, std::function<void()> follow);
    // The same for a pop-up the page places itself.
    void AdoptVehicleFilter(platform::PopupMenu* popup, std::function<void()> handler, std::function<void()> follow);
    // A page without a vehicle filter whose list still follows a change made
    // elsewhere (its records deleted with their vehicle) through RefreshWhenFree.
    void FollowChangesWith(std::function<void()> follow) { m_follow = std::move(follow); }
    // A tab is being brought forward for a question or a Record item: not
    // a tab the user chose (a page remembering its tab skips it).
    bool BringingRecordForward() const { return m_bringingRecordForward; }
    // A page whose editors each fill their own list (one list a tab): a
    // change made elsewhere reaches each editor once it holds no edits of
    // its own, the others still waiting for theirs. `follow` refills the
    // editors it is given; it takes the place of the page's whole refill.
    void FollowChangesPerEditor(std::function<void(const QList<RecordEditor*>& editors)> follow)
    {
        m_followEach = std::move(follow);
    }
    // The pop-up's choice shared with every page, then RefreshWhenFree.
    void FollowVehicleChoice();
    // The one rule for a list that must follow a change made elsewhere (a
    // filter choice, a vehicle deleted): at once when the page is shown and
    // none of its editors holds edits; otherwise when the page is next shown
    // or when the edits end (Save, Cancel or Delete pressed). An edited
    // record is never dropped for it.
    void RefreshWhenFree();
    // The latest showing ran the waiting refresh.
    bool ReadOnShow() const { return m_readOnShow; }
    // While the waiting refresh runs: when it waited for edits to end, the
    // key of the row that editor has chosen (the record the user saved or
    // went on to at the question), for its refill to select; else empty.
    QString KeyKeptByWaitedRefresh(const RecordEditor& editor) const;
    // The waiting refresh of a page about to be shown (another page leads
    // to one of its records): run unless an editor holds edits. True when
    // the list was read.
    bool RefreshBeforeShowing();
    // The filter pop-up (VehiclePopup for const callers).
    platform::PopupMenu* VehicleFilterPopup() const { return m_vehiclePopup; }

    // What the page does when it is first shown: work for a page no one may
    // look at (its editors' first lists follow).
    virtual void Event_FirstShown() {}
    void showEvent(QShowEvent* event) override;

private:
    // Brings the page to the front (before a question about its edits).
    void showSelf();
    // Brings forward the tabs that list the editor's record and, with
    // `form`, those holding its form.
    void showRecordOf(const RecordEditor& editor, bool form);
    bool anyEditorHoldsEdits() const;
    // The waiting refresh, when the rule lets it run now.
    bool refreshIfFree();
    bool runWaiting();
    bool runWaitingPerEditor();

    QString m_pageName;
    PageHost* m_host = nullptr;
    bool m_opened = false;
    bool m_bringingRecordForward = false;
    bool m_firstShown = false;
    QList<RecordEditor*> m_editors;
    RecordEditor* m_menuEditor = nullptr;
    platform::PopupMenu* m_vehiclePopup = nullptr;
    std::function<void()> m_follow;
    std::function<void(const QList<RecordEditor*>&)> m_followEach;
    // With FollowChangesPerEditor: the editors whose lists have yet to
    // follow the latest change, and those of them that waited for edits.
    QList<RecordEditor*> m_waitingEditors;
    QList<RecordEditor*> m_heldBack;
    bool m_refreshWaiting = false;
    bool m_readOnShow = false;
    // The menu editor had not started at the latest change: once it starts,
    // its first fill has followed the change.
    bool m_waitedForStart = false;
    bool m_waitedForEdits = false;
};
