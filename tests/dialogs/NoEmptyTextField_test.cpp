// Fields that refuse to be left empty while their window is shown, in front
// of whatever delegate the field already has.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "panes/controls/MailAddressTextField.h"
#include "panes/controls/NoEmptyTextField.h"
#include "toolkit/RepresentedObject.h"
#include "toolkit/ScriptedPresenter.h"
#include "toolkit/TextFieldDelegate.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
using foundation::Dictionary;
using foundation::Value;

namespace {

// Stands for a formatter: refuses "x", counts what reaches it.
class Behind : public ppde::toolkit::TextFieldDelegate {
public:
    int asked = 0;
    bool controlTextShouldEndEditing(QLineEdit* field) override {
        ++asked;
        return field->text() != "x";
    }
};

struct Window {
    std::shared_ptr<ppde::toolkit::ScriptedPresenter> presenter = std::make_shared<ppde::toolkit::ScriptedPresenter>();
    ppde::toolkit::ScopedPresenter scoped{presenter};
    QWidget window;
    Behind behind;

    template <class Field>
    Field* add() {
        auto* field = new Field(&window);
        ppde::toolkit::setTextFieldDelegate(field, &behind);
        field->fieldEditor()->attach(field);
        return field;
    }
    std::vector<std::string> sheets() const {
        std::vector<std::string> out;
        for (const auto& a : presenter->alerts()) out.push_back(a.messageText);
        return out;
    }
};

TEST(NoEmptyTextField, AnEmptyFieldInAShownWindowKeepsTheFocus) {
    Window w;
    auto* named = w.add<ppde::NoEmptyTextField>();
    ppde::toolkit::setRepresentedObject(named, Value(Dictionary{{"title", "Job name"}}));
    auto* untitled = w.add<ppde::NoEmptyTextField>();
    auto* mail = w.add<ppde::MailAddressTextField>();
    w.window.show();

    EXPECT_FALSE(ppde::toolkit::endEditing(named));
    EXPECT_FALSE(ppde::toolkit::endEditing(untitled));
    EXPECT_FALSE(ppde::toolkit::endEditing(mail));
    EXPECT_EQ(w.sheets(), (std::vector<std::string>{"Enter the Job name.", "Enter the --.",
                                                   "Enter a valid E-mail address."}));
    EXPECT_EQ(w.behind.asked, 0);

    // A text goes on to the delegate behind, which has the last word.
    named->setText("x");
    EXPECT_FALSE(ppde::toolkit::endEditing(named));
    named->setText("Report");
    EXPECT_TRUE(ppde::toolkit::endEditing(named));
    EXPECT_EQ(w.behind.asked, 2);
    EXPECT_EQ(w.sheets().size(), 3u);
}

TEST(NoEmptyTextField, AHiddenWindowLetsAnEmptyFieldGo) {
    Window w;
    auto* field = w.add<ppde::NoEmptyTextField>();
    EXPECT_TRUE(ppde::toolkit::endEditing(field));
    EXPECT_TRUE(w.sheets().empty());
    // Attaching twice keeps one editor in front of the original delegate.
    field->fieldEditor()->attach(field);
    EXPECT_EQ(field->fieldEditor()->nextDelegate(), &w.behind);
}

}  // namespace
