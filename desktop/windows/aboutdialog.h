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
    std::string softwarepage = "https://www.brenvolt.example.org/quillory/";
    std::string philosophypage = "https://www.brenvolt.example.org/";
    std::string supportemail = "support@brenvolt.example.org";
};

// "v" and the program's version written with the locale's decimal separator.
std::string versiontext(char decimalseparator);

class AboutDialog final : public QDialog {
    Q_OBJECT

public:
    // setupformdisplay refills the main list after an import; opener opens the
    // links (null: the desktop's own open action).
    AboutDialog(ProgramState& state, std::function<void()> setupformdisplay, QWidget* owner,
                const AboutLinks& links = {}, OpenAction* opener = nullptr);

    QLabel* titlelabel;
    QLabel* versionlabel;
    LinkLabel* softwarelink;
    LinkLabel* philosophylink;
    LinkLabel* emaillink;
    QLineEdit* pathedit;
    QToolButton* leftarrow;
    QToolButton* rightarrow;
    QPushButton* exportbutton;
    QPushButton* okbutton;
    QPushButton* importbutton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ProgramState& state_;
    std::function<void()> setupformdisplay_;
};

// The "&?" button and the "&About" menu item: the dialog over owner, modal,
// showing the data file in use.
void showaboutdialog(ProgramState& state, const std::function<void()>& setupformdisplay, QWidget* owner,
                     OpenAction* opener = nullptr);

}  // namespace quillory
