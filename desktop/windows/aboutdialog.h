// The About dialog: the program's name and version, the maker's pages and
// support address, the data file in use, and the data file's export and import.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quillory {

struct ProgramState;
class OpenAction;
class LinkLabel;

// The maker's addresses shown in the About dialog.
struct AboutLinks {
    std::string softwarePage = "https://www.brenvolt.example.org/quillory/";
    std::string philosophyPage = "https://www.brenvolt.example.org/";
    std::string supportEmail = "support@brenvolt.example.org";
};

// "v" and the program's version written with the locale's decimal separator.
std::string versionText(char decimalSeparator);

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    // setupFormDisplay refills the main list after an import; opener opens the links.
    AboutDialog(ProgramState& state, std::function<void()> setupFormDisplay, OpenAction& opener,
                QWidget* owner, const AboutLinks& links = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& state_;
    std::function<void()> setupFormDisplay_;

    QLabel* titleLabel_;
    QLabel* versionLabel_;
    LinkLabel* softwareLink_;
    LinkLabel* philosophyLink_;
    LinkLabel* emailLink_;
    QLineEdit* pathEdit_;
    QToolButton* pathStartButton_;
    QToolButton* pathEndButton_;
    QPushButton* exportButton_;
    QPushButton* okButton_;
    QPushButton* importButton_;
};

// The "&?" button and the "&About" menu item: the dialog over owner, modal,
// showing the data file in use.
void showAboutDialog(ProgramState& state, const std::function<void()>& setupFormDisplay, OpenAction& opener,
                     QWidget* owner);

}  // namespace quillory
