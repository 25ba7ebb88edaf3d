#pragma once

// The Enhancements page: the owner's modification projects. The list of
// every project (by title) is on the left; on the right the Details tab
// shows one project with what it cost, the Summary tab every project with
// its cost, and the Images tab the project's pictures. A project's cost is
// never stored: it is added up from its linked services and components and
// its indirect costs whenever it is shown.

#include "pages/PageContainer.h"
#include "pages/enhancements/EnhancementForm.h"
#include "pages/enhancements/IndirectCostForm.h"
#include "shared/PictureGallery.h"

#include <QByteArray>
#include <QImage>

class ccEnhaSum;
class ccEnhData;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
class Anchors;
class ListBox;
class PopupMenu;
}

class EnhancementsContainerControl : public PageContainer, public PictureOwner {
    Q_OBJECT
public:
    explicit EnhancementsContainerControl(QWidget* parent = nullptr);
    ~EnhancementsContainerControl() override;

    // The page frame.
    void Event_Open() override;
    platform::ListBox* PrintableList() override { return LBEnhList; }
    QString PrintTitle() const override { return QStringLiteral("Enhancements List"); }

    // The pictures of the project on show.
    PictureRecords::Owner PictureOwnerKind() const override { return PictureRecords::Owner::Enhancement; }
    qint64 PictureOwnerID() const override;
    bool PictureOwnerSaved() const override;
    // A vehicle's delete may have taken the project being edited.
    bool PictureOwnerStillStored() override;

    // Tooltips by the tooltip preference.
    void HelpTagSet();
    // The Details tab's pick menus from the pick lists.
    void PopMenuVehicle();
    // The same, once each time the page comes on show.
    void EnsureMenus();
    // Deletes every project of the vehicle with what belongs to each, then
    // lists the projects again. False after a reported failure.
    bool EnhancementdeleteVehicle(const QString& vehicle);
    // Rewrites a stored picture of the project on show: its name and data;
    // the id is the picture's id as text. Tells the user when the project has
    // no such picture.
    void ImageUpdatePicRecord(const QString& name, const QString& idText, const QByteArray& data);
    // Shows the picture (the placeholder for none) scaled down to fit the well.
    void ShowPicIW(const QImage& picture, WinPict::ImageWell* well);

    // After a save, a delete or a link: the project's total and the summary follow.
    void CostsChanged();
    // The add and remove buttons follow the project on show.
    void SetButtons();

    RecordEditor& Editor() const { return *m_editor; }
    RecordEditor& IndirectCostEditor() const { return *m_idcEditor; }
    EnhancementForm& Form() { return m_form; }

    // The page's controls, named as their handlers know them.
    QFrame* HeaderRectangle = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* VehicleFilterLabel = nullptr;
    platform::ListBox* LBEnhList = nullptr;
    QPushButton* pbVehPrt = nullptr;
    QTabWidget* TPEnhancement = nullptr;
    ccEnhData* ccEnhData1 = nullptr;
    ccEnhaSum* ccEnhaSum1 = nullptr;
    QWidget* ccEnhImages1 = nullptr;
    PictureGallery* Gallery = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateControls();
    void WireEvents();
    void VehiclePopup_Change();
    void TPEnhancement_Change(int index);
    // The list again after rows went elsewhere (a vehicle's delete), with
    // the project of that key on show when still listed.
    void refill(const QString& key = QString());
    // Projects went with a vehicle: the list follows when no edit is held.
    void projectsGone();

    platform::Anchors* m_anchors = nullptr;
    EnhancementForm m_form{*this};
    IndirectCostForm* m_idcForm = nullptr;
    RecordEditor* m_editor = nullptr;
    RecordEditor* m_idcEditor = nullptr;
    bool m_menusStale = true;   // the pick menus are read again when next needed
    bool m_costsStale = false;  // hidden: other pages may have changed the costs shown
};
