#include "pages/PageContainer.h"

#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "platform/widgets/FigureNames.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/TabBarAccessible.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

PageContainer::PageContainer(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName)
{
    setObjectName(pageName);
    setFocusPolicy(Qt::NoFocus);
    // The tabs of a page out of view must not tell a screen reader they
    // have the focus.
    platform::TabBarAccessible::Install();
}

void PageContainer::Open()
{
    if (m_opened)
        return;
    m_opened = true;
    // Every computed figure is read with its caption.
    platform::NameCaptionedFigures(this);
    Event_Open();
    if (isVisible())
        FirstShown();
    for (RecordEditor* editor : std::as_const(m_editors))
        editor->PageOpened();
}

void PageContainer::FirstShown()
{
    if (!m_opened || m_firstShown)
        return;
    m_firstShown = true;
    Event_FirstShown();
}

void PageContainer::AddRecordEditor(RecordEditor* editor)
{
    if (!editor || m_editors.contains(editor))
        return;
    m_editors << editor;
    if (!m_menuEditor)
        m_menuEditor = editor;
    // After the editor's own handling of its buttons: a press of Save, Cancel
    // or Delete may have ended the edits a refresh waits for.
    for (QAbstractButton* button : {editor->SaveButton(), editor->DeleteButton()})
        if (button)
            connect(button, &QAbstractButton::clicked, this, &PageContainer::refreshIfFree);
    // Edits also end through the question asked when another row is chosen:
    // the waiting refresh runs once that choice has been carried out.
    connect(editor, &RecordEditor::StateChanged, this, [this] {
        if (m_refreshWaiting)
            QMetaObject::invokeMethod(this, [this] { refreshIfFree(); }, Qt::QueuedConnection);
    });
}

void PageContainer::UpdateModifiedMark()
{
    setWindowModified(std::any_of(m_editors.begin(), m_editors.end(),
                                  [](const RecordEditor* e) { return e->HasUnsavedEdits(); }));
}

void PageContainer::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    if (m_menuEditor)
        m_menuEditor->EnableMenuItems(enable);
}

bool PageContainer::RecordMenuCommand(RecordCommand command)
{
    QAbstractButton* button = m_menuEditor ? m_menuEditor->MenuButton(command) : nullptr;
    if (!button)
        return false;
    // The command acts on the record, and asks about it, on show.
    showRecordOf(*m_menuEditor, true);
    button->click();
    return true;
}

void PageContainer::showSelf()
{
    if (!m_host)
        return;
    for (int page = 0; page < Pages::kPageCount; ++page)
        if (m_host->BuiltPage(page) == this)
            m_host->SetPage(page);
}

void PageContainer::showRecordOf(const RecordEditor& editor, bool form)
{
    ShowTabsHolding(editor.List());
    if (form)
        ShowTabsHolding(editor.FormArea());
}

void PageContainer::ShowTabsHolding(QWidget* widget)
{
    const QScopedValueRollback bringing(m_bringingRecordForward, true);
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
}

bool PageContainer::SaveAtQuit()
{
    for (RecordEditor* editor : std::as_const(m_editors)) {
        if (editor->Parent())
            continue;
        // A cell still being typed into holds what the question is about.
        editor->EndTyping();
        if (!editor->HoldsEdits())
            continue;
        // The question is about what is on show: the page, and the tabs
        // that list the record and hold its edits (the dependents bring
        // their own forward).
        showSelf();
        showRecordOf(*editor, editor->HasUnsavedEdits());
        if (!editor->SaveAtQuit())
            return false;
    }
    return true;
}

void PageContainer::QuitAbandoned()
{
    for (RecordEditor* editor : std::as_const(m_editors))
        editor->QuitAbandoned();
}

// ---- the vehicle filter and the refresh rule

VehicleFilter::Header PageContainer::MakeVehicleFilter(platform::Anchors& anchors, const QString& title,
                                                       const QString& titleName, const QColor& fill,
                                                       std::function<void()> handler, std::function<void()> follow)
{
    const VehicleFilter::Header header = VehicleFilter::MakeHeader(this, anchors, title, titleName, fill);
    AdoptVehicleFilter(header.popup, std::move(handler), std::move(follow));
    return header;
}

void PageContainer::AdoptVehicleFilter(platform::PopupMenu* popup, std::function<void()> handler,
                                       std::function<void()> follow)
{
    m_vehiclePopup = popup;
    FollowChangesWith(std::move(follow));
    connect(popup, &platform::PopupMenu::change, this, std::move(handler));
}

void PageContainer::RefreshFilterPopups()
{
    if (m_vehiclePopup)
        VehicleFilter::FillVehiclePopup(*m_vehiclePopup, m_host);
}

void PageContainer::FollowVehicleChoice()
{
    if (!m_host || !m_vehiclePopup || !VehicleFilter::ShareVehicleChoice(*m_vehiclePopup, *m_host))
        return;
    RefreshWhenFree();
}

bool PageContainer::anyEditorHoldsEdits() const
{
    return std::any_of(m_editors.begin(), m_editors.end(), [](const RecordEditor* e) { return e->HoldsEdits(); });
}

void PageContainer::RefreshWhenFree()
{
    // Before its opening a page has no list: the opening fills it.
    if (!m_follow || !m_opened)
        return;
    m_waitedForStart = m_menuEditor && !m_menuEditor->Started();
    m_refreshWaiting = true;
    if (m_followEach)
        for (RecordEditor* editor : std::as_const(m_editors))
            if (!editor->Parent() && !m_waitingEditors.contains(editor))
                m_waitingEditors << editor;
    refreshIfFree();
}

bool PageContainer::refreshIfFree()
{
    return isVisible() && runWaiting();
}

bool PageContainer::RefreshBeforeShowing()
{
    return runWaiting();
}

QString PageContainer::KeyKeptByWaitedRefresh(const RecordEditor& editor) const
{
    const int chosen = editor.List() ? editor.List()->ListIndex() : -1;
    const bool waited = m_waitedForEdits || m_heldBack.contains(&editor);
    return waited && chosen >= 0 ? editor.RowKeyOf(chosen) : QString();
}

bool PageContainer::runWaiting()
{
    if (!m_refreshWaiting)
        return false;
    if (m_followEach)
        return runWaitingPerEditor();
    if (anyEditorHoldsEdits()) {
        m_waitedForEdits = true;
        return false;
    }
    m_refreshWaiting = false;
    if (m_waitedForStart && m_menuEditor->Started()) {
        m_waitedForEdits = false;
        return false;
    }
    m_follow();
    m_waitedForEdits = false;
    return true;
}

bool PageContainer::runWaitingPerEditor()
{
    if (m_waitedForStart && m_menuEditor->Started()) {
        m_refreshWaiting = false;
        m_waitingEditors.clear();
        m_heldBack.clear();
        return false;
    }
    QList<RecordEditor*> ready;
    for (RecordEditor* editor : std::as_const(m_waitingEditors)) {
        if (!editor->HoldsEdits())
            ready << editor;
        else if (!m_heldBack.contains(editor))
            m_heldBack << editor;
    }
    if (ready.isEmpty())
        return false;
    for (RecordEditor* editor : std::as_const(ready))
        m_waitingEditors.removeOne(editor);
    m_refreshWaiting = !m_waitingEditors.isEmpty();
    m_followEach(ready);
    for (RecordEditor* editor : std::as_const(ready))
        m_heldBack.removeOne(editor);
    return true;
}

void PageContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FirstShown();
    m_readOnShow = refreshIfFree();
}
