#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

// The system-information window of the support dialog: the report of this
// computer (SystemInformation.h, with Qt's version added), read-only and
// selectable, so that it can be copied into a support request.
class OMSystemInformationWindow : public QDialog
{
public:
    OMSystemInformationWindow(const QString& report, QWidget* parent);

    QPlainTextEdit* GetReportField() const { return mReport; }

    // The report with Qt's version; "" when nothing could be read.
    static std::string Report();

private:
    QPlainTextEdit* mReport;
};
