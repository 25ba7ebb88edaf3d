#include "pages/PageContainer.h"

#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "pages/RecordEditor.h"


PageContainer::PageContainer(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName)
{
    setObjectName(pageName);
    setFocusPolicy(Qt::NoFocus);
}

void PageContainer::Event_EnableMenuItems(const std::function<void(const QString&)>& enable)
{
    if (m_recordEditor)
        m_recordEditor->EnableMenuItems(enable);
}

bool PageContainer::RecordMenuCommand(RecordCommand command)
{
    return m_recordEditor && m_recordEditor->MenuCommand(command);
}

bool PageContainer::SaveAtQuit()
{
    if (!m_recordEditor)
        return true;
    // The question is about what is on show.
    if (m_recordEditor->HasUnsavedEdits() && m_host)
        for (int page = 0; page < Pages::kPageCount; ++page)
            if (m_host->Page(page) == this)
                m_host->SetPage(page);
    return m_recordEditor->SaveAtQuit();
}
