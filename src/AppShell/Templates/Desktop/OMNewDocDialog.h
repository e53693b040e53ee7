#pragma once

#include "TemplateCatalog.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;

// File > New From Template...: the template categories as large icons above
// the templates of the chosen one in a table. New (or a double-click on a
// template) opens the template untitled and makes it the default template
// of File > New; Cancel changes nothing. Both end the dialog with 0.
class OMNewDocDialog : public QDialog
{
public:
    // The maker's template page behind "Download more templates".
    static constexpr const char* kTemplatesPageURL = "https://orvane.org/templates";

    // The categories of the program's templates folder; the first one
    // chosen.
    explicit OMNewDocDialog(QWidget* parent = nullptr);
    // The categories of the given folder instead.
    OMNewDocDialog(OVDirectory& templates, QWidget* parent);

    // Runs the dialog modally over the program's templates; answers its code.
    static int RunNewDocDialog();

    // Opens the template at the row of the chosen category. No row (or no
    // category): the "click OK" notice, and false. A template that does not
    // open (the user was told why) is no default template either: false.
    bool OpenTemplate(int row);

    const std::vector<OVTemplateCategory>& GetCategories() const { return mCategories; }
    const std::vector<OVTemplateEntry>& GetTemplates() const { return mTemplates; }
    int GetSelectedCategory() const { return mSelectedCategory; }
    void SelectCategory(int index);

private:
    void Build();
    void FillCategories();
    void RebuildTemplates();
    void NewTemplate();
    int SelectedRow() const;

    std::vector<OVTemplateCategory> mCategories;
    std::vector<OVTemplateEntry> mTemplates;
    int mSelectedCategory = -1;
    QListView* mCategoryView = nullptr;
    QStandardItemModel* mCategoryModel = nullptr;
    QTableView* mTemplateTable = nullptr;
    QStandardItemModel* mTemplateModel = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QLabel* mTemplatesLink = nullptr;
};
