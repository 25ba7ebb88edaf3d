#include "pages/PageContainer.h"

#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"
#include "platform/widgets/FigureNames.h"

#include <algorithm>

PageContainer::PageContainer(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName)
{
    setObjectName(pageName);
    setFocusPolicy(Qt::NoFocus);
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

void PageContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FirstShown();
}

void PageContainer::AddRecordEditor(RecordEditor* editor)
{
    if (!editor || m_editors.contains(editor))
        return;
    m_editors << editor;
    if (!m_menuEditor)
        m_menuEditor = editor;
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
    return m_menuEditor && m_menuEditor->MenuCommand(command);
}

void PageContainer::showSelf()
{
    if (!m_host)
        return;
    for (int page = 0; page < Pages::kPageCount; ++page)
        if (m_host->Page(page) == this)
            m_host->SetPage(page);
}

bool PageContainer::SaveAtQuit()
{
    for (RecordEditor* editor : std::as_const(m_editors)) {
        if (editor->Parent() || !editor->HoldsEdits())
            continue;
        // The question is about what is on show.
        showSelf();
        if (!editor->SaveAtQuit())
            return false;
    }
    return true;
}
