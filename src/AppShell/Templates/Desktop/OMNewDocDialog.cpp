/*
 * Builds a modal dialog that shows template folders as icons and the chosen folder's templates in
 * a table, and opens the one picked. The constructors build the widgets, load the categories and
 * select the first if there is one; a change of category refills the table through
 * RebuildTemplates. New and a double-click both go through NewTemplate to OpenTemplate. Rows of
 * the two models match positions in mCategories and mTemplates, so each list and its model must be
 * filled together and in the same order.
 */
#include "OMNewDocDialog.h"

#include "OMCBundle.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMStringConversion.h"
#include "OVAppPrefs.h"
#include "OVApplicationLauncher.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVFileSpec.h"
#include "OVOrvaneStrings.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kTemplateIconSize = 24;
constexpr int kCategoryIconSize = 64;
// The role that keeps a category's icon name.
constexpr int kCategoryIconNameRole = Qt::UserRole + 1;

QString NewDocText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The named picture among the bundle's images, else the style's folder.
QIcon CategoryIcon(const std::string& iconName)
{
    const OMCBundle bundle;
    if (bundle.IsValid()) {
        const QString path = NativePathToQString(bundle.GetPath()) + QStringLiteral("/Images/") +
                             QString::fromStdString(iconName) + QStringLiteral(".png");
        if (QFileInfo::exists(path))
            return QIcon(path);
    }
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

// The program's document icon, 24 by 24.
QIcon TemplateDocumentIcon()
{
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return QIcon(icon.pixmap(kTemplateIconSize, kTemplateIconSize));
}

OVDirectory ProgramTemplatesFolder()
{
    // Without a directory factory the folder comes from an empty spec, so the caller still has an
    // OVDirectory to list.
    if (OVDirectoryFactory* factory = OVDirectoryFactory::Instance())
        return factory->GetTemplatesDirectory();
    return OVDirectory(OVDirectorySpec());
}

} // namespace

OMNewDocDialog::OMNewDocDialog(QWidget* parent) : QDialog(parent)
{
    // Build comes first because FillCategories needs the models, and its selection of the first
    // category relies on the connections made there.
    Build();
    OVDirectory templates = ProgramTemplatesFolder();
    mCategories = ListTemplateCategories(templates);
    FillCategories();
}

OMNewDocDialog::OMNewDocDialog(OVDirectory& templates, QWidget* parent) : QDialog(parent)
{
    Build();
    mCategories = ListTemplateCategories(templates);
    FillCategories();
}

int OMNewDocDialog::RunNewDocDialog()
{
    OMNewDocDialog dialog;
    // New and Cancel both end in done(0), so the code does not tell whether a template was opened.
    return dialog.exec();
}

void OMNewDocDialog::Build()
{
    setObjectName(QStringLiteral("NewDocDialog"));
    setWindowTitle(NewDocText("kNewDocDialogTitle"));
    setModal(true);

    mCategoryView = new QListView(this);
    mCategoryView->setObjectName(QStringLiteral("imageBrowser"));
    mCategoryView->setViewMode(QListView::IconMode);
    mCategoryView->setResizeMode(QListView::Adjust);
    mCategoryView->setMovement(QListView::Static);
    mCategoryView->setIconSize(QSize(kCategoryIconSize, kCategoryIconSize));
    mCategoryView->setSelectionMode(QAbstractItemView::SingleSelection);
    mCategoryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mCategoryModel = new QStandardItemModel(this);
    mCategoryView->setModel(mCategoryModel);

    mTemplateTable = new QTableView(this);
    mTemplateTable->setObjectName(QStringLiteral("templateItemsTable"));
    mTemplateTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTemplateTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTemplateTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTemplateTable->horizontalHeader()->hide();
    mTemplateTable->verticalHeader()->hide();
    mTemplateTable->setShowGrid(false);
    mTemplateTable->setIconSize(QSize(kTemplateIconSize, kTemplateIconSize));
    // Column 0 holds the icon and column 1 the template's name.
    mTemplateModel = new QStandardItemModel(0, 2, this);
    mTemplateTable->setModel(mTemplateModel);
    mTemplateTable->horizontalHeader()->setStretchLastSection(true);
    // Needs the model set first, since the column exists only then; the width is 24 + 8 = 32
    // pixels.
    mTemplateTable->setColumnWidth(0, kTemplateIconSize + 8);

    mTemplatesLink = new QLabel(this);
    mTemplatesLink->setObjectName(QStringLiteral("templatesLink"));
    mTemplatesLink->setTextFormat(Qt::RichText);
    mTemplatesLink->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The label is rich text, so the localized text is escaped to keep a character such as & or <
    // from being read as markup.
    mTemplatesLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(QString::fromLatin1(kTemplatesPageURL),
                                     NewDocText("kNewDocDialogLink").toHtmlEscaped()));
    // The launcher opens the page, as every page the program shows.
    mTemplatesLink->setOpenExternalLinks(false);
    connect(mTemplatesLink, &QLabel::linkActivated, this, [](const QString& url) {
        if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
            launcher->OpenURL(url.toStdString());
    });

    mCancelButton = new QPushButton(NewDocText("kNewDocDialogCancel"), this);
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mNewButton = new QPushButton(NewDocText("kNewDocDialogNew"), this);
    mNewButton->setObjectName(QStringLiteral("newTemplateItemButton"));
    mNewButton->setDefault(true);
    // Nothing is selected yet; the first selected row enables the button.
    mNewButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mTemplatesLink);
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mNewButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mCategoryView, 1);
    column->addWidget(mTemplateTable, 2);
    column->addLayout(buttons);
    resize(560, 480);

    // The selection models come into being with setModel, so these connections must follow it;
    // setting another model later would bring a new selection model without them. The row
    // comparison spares a second walk of the folder when the category is already the selected one.
    connect(mCategoryView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != mSelectedCategory) {
                    mSelectedCategory = current.row();
                    RebuildTemplates();
                }
            });
    // This handler only enables. After a change of category the button can be enabled with no row
    // selected, and New then leads to the notice in OpenTemplate.
    connect(mTemplateTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (SelectedRow() >= 0)
            mNewButton->setEnabled(true);
    });
    connect(mTemplateTable, &QTableView::doubleClicked, this, [this] { NewTemplate(); });
    connect(mNewButton, &QPushButton::clicked, this, [this] { NewTemplate(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { done(0); });
}

void OMNewDocDialog::FillCategories()
{
    // Clearing leaves the view without a current item, which the validity test in the
    // currentChanged handler ignores.
    mCategoryModel->clear();
    for (const OVTemplateCategory& category : mCategories) {
        auto* item = new QStandardItem(CategoryIcon(category.mIconName),
                                       NativePathToQString(category.mName));
        item->setData(QString::fromStdString(category.mIconName), kCategoryIconNameRole);
        mCategoryModel->appendRow(item);
    }
    // With no categories mSelectedCategory stays -1 and the table stays empty.
    if (!mCategories.empty())
        SelectCategory(0);
}

void OMNewDocDialog::SelectCategory(int index)
{
    if (index < 0 || index >= static_cast<int>(mCategories.size()))
        return;
    // Changing the current index normally runs the currentChanged handler, which stores the index
    // and refills the table. Going from -1 to 0, for example, the handler has already stored 0, so
    // the test below is false and the folder is read once. The test covers the case where the
    // view's current item did not change and no signal came.
    mCategoryView->setCurrentIndex(mCategoryModel->index(index, 0));
    if (mSelectedCategory != index) {
        mSelectedCategory = index;
        RebuildTemplates();
    }
}

void OMNewDocDialog::RebuildTemplates()
{
    // Removes the rows instead of clearing the model, because clear() would also drop the two
    // columns and with them the icon column's width.
    mTemplateModel->removeRows(0, mTemplateModel->rowCount());
    mTemplates.clear();
    if (mSelectedCategory < 0 || mSelectedCategory >= static_cast<int>(mCategories.size()))
        return;
    // Read afresh from disk at each change of category, so templates added while the dialog is
    // open appear when their category is chosen again.
    mTemplates = ListCategoryTemplates(mCategories[static_cast<std::size_t>(mSelectedCategory)]);
    const QIcon icon = TemplateDocumentIcon();
    for (const OVTemplateEntry& entry : mTemplates) {
        auto* iconItem = new QStandardItem(icon, QString());
        auto* nameItem = new QStandardItem(NativePathToQString(entry.mName));
        // Appended in the order of mTemplates, because OpenTemplate uses the table row directly as
        // an index into that list.
        mTemplateModel->appendRow({iconItem, nameItem});
    }
}

int OMNewDocDialog::SelectedRow() const
{
    // selectedRows counts a row only when all its columns are selected, which the table's
    // SelectRows behaviour ensures. The result is -1 without a selection, a value OpenTemplate
    // answers with its notice.
    const QModelIndexList rows = mTemplateTable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void OMNewDocDialog::NewTemplate()
{
    if (OpenTemplate(SelectedRow()))
        done(0);
}

bool OMNewDocDialog::OpenTemplate(int row)
{
    // The row is tested against mTemplates before it is used as an index: with three templates,
    // rows 0 to 2 pass, while -1 and 3 bring up the notice.
    if (row < 0 || mCategories.empty() || row >= static_cast<int>(mTemplates.size())) {
        OVDialogFactory::ShowMessageBox(
            OVString(kOrvaneNewFromTemplateConfirmStr).mString + " \"OK\"", std::string(),
            OVDialogFactory::kOKButtons, kNoteDialogType);
        return false;
    }
    // A copy, so the path does not depend on mTemplates while the document opens; it is needed
    // again for the preference afterwards.
    const std::string path = mTemplates[static_cast<std::size_t>(row)].mPath;
    hide();
    bool opened = false;
    // The document controller is asked only when there is no application object. With neither, or
    // when the one asked returns null, opened stays false.
    if (OMOrvaneApp* app = GetOMOrvaneApp())
        opened = app->OpenDocumentURL(path) != nullptr;
    else if (OMDocumentController* controller = OMDocumentController::Instance())
        opened = controller->OpenDocument(path) != nullptr;
    if (!opened) {
        // The user was told why; the dialog stays for another choice.
        show();
        return false;
    }
    // Reached only after the document opened, so a template that fails to open leaves the previous
    // default in place.
    OVAppPrefs::GetInstance().mDefaultTemplate = OVFileSpec(path);
    return true;
}
