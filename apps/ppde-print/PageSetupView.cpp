/*
 * Edits paper size, orientation and page ranges and offers each change to the changed_ callback as
 * an option name and value. showPrinter fills the paper pop-up, then showValues selects the job's
 * values and remembers them. A person's change reaches commit through a slot; when the callback
 * refuses it, commit keeps the reason and normally puts the remembered values back. setAsUser
 * drives the same widgets from text, so it goes through the same slots and reads the refusal from
 * lastRefusal_.
 */
#include "PageSetupView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "HostTexts.h"
#include "toolkit/PopupButton.h"
#include "toolkit/TextFieldDelegate.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;
namespace tk = ppde::toolkit;
using foundation::Error;
using foundation::Result;

namespace {

// Marks the custom entry in the pop-up's item data, where it stays the same whatever language the
// title is shown in.
constexpr const char* kCustom = "Custom";

// In the order the pop-up lists them; the titles are keys for hostQText, the values become the
// item data.
constexpr struct {
    int value;
    const char* title;
} kOrientations[] = {{ppde::kOrientationPortrait, "Portrait"},
                     {ppde::kOrientationLandscape, "Landscape"},
                     {ppde::kOrientationReverseLandscape, "Reverse Landscape"},
                     {ppde::kOrientationReversePortrait, "Reverse Portrait"}};

// Millimetres with a point and at most one decimal, as the job names them.
QLineEdit* millimetreField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    // Takes "210", "210." and "210.5" but not "210.55"; the empty text passes too, so the slots
    // check for it themselves.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}([.][0-9]?)?"), field));
    field->setMaximumWidth(70);
    return field;
}

std::string millimetres(double points) {
    // The custom-size text shortens the number just as the job does.
    std::string text = ppde::PageSetup::customSizeInMillimetres(points, points);
    // Skips the 7 characters of "Custom." and stops before the "x": "Custom.210x210mm" has its "x"
    // at 10, which leaves the 3 characters "210". Both sides are the same number, so reading the
    // first is enough.
    return text.substr(7, text.find('x') - 7);
}

int indexOfData(QComboBox* popup, const QVariant& data) {
    for (int i = 0; i < popup->count(); ++i)
        if (popup->itemData(i) == data) return i;
    // As a current index, -1 leaves a combo box with nothing selected.
    return -1;
}

// The message names the field by its object name, which for the page ranges is also the option
// name.
Result<bool> typeInto(QLineEdit* field, const std::string& text) {
    if (!tk::userEnterText(field, text)) return Error{field->objectName().toStdString() + " does not take \"" + text + "\""};
    return true;
}

}  // namespace

PageSetupView::PageSetupView(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    paper_ = new QComboBox;
    paper_->setObjectName("PageSize");
    width_ = millimetreField("CustomWidth");
    length_ = millimetreField("CustomLength");
    customRow_ = new QWidget;
    auto* custom = new QHBoxLayout(customRow_);
    custom->setContentsMargins(0, 0, 0, 0);
    custom->addWidget(width_);
    custom->addWidget(new QLabel("x"));
    custom->addWidget(length_);
    custom->addWidget(new QLabel(hostQText("mm")));
    custom->addStretch();
    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(paper_);
    paperRow->addWidget(customRow_);
    paperRow->addStretch();
    form->addRow(hostQText("Paper Size:"), paperRow);
    customRow_->hide();

    orientationPopup_ = new QComboBox;
    orientationPopup_->setObjectName("orientation-requested");
    // The value travels as item data, so orientationChosen does not depend on the translated
    // title.
    for (const auto& o : kOrientations) orientationPopup_->addItem(hostQText(o.title), o.value);
    form->addRow(hostQText("Orientation:"), orientationPopup_);

    pages_ = new QLineEdit;
    pages_->setObjectName("page-ranges");
    pages_->setPlaceholderText(hostQText("All pages"));
    pages_->setMaximumWidth(200);
    form->addRow(hostQText("Pages:"), pages_);

    // Only a person's changes count: activated and editingFinished, not the
    // changes showValues makes.
    connect(paper_, &QComboBox::activated, this, &PageSetupView::paperChosen);
    connect(width_, &QLineEdit::editingFinished, this, &PageSetupView::customSizeEdited);
    connect(length_, &QLineEdit::editingFinished, this, &PageSetupView::customSizeEdited);
    connect(orientationPopup_, &QComboBox::activated, this, &PageSetupView::orientationChosen);
    connect(pages_, &QLineEdit::editingFinished, this, &PageSetupView::pagesEdited);
}

// Call showValues afterwards: refilling the pop-up loses the selection, and the first paper added
// becomes the current one whatever the job says. The offer is kept because paperChosen needs the
// paper dimensions later.
void PageSetupView::showPrinter(const ppde::PageSetup& offer) {
    offer_ = offer;
    QSignalBlocker block(paper_);
    paper_->clear();
    for (const auto& paper : offer.papers())
        paper_->addItem(QString::fromStdString(paper.text), QString::fromStdString(paper.keyword));
    if (offer.hasCustomSize()) paper_->addItem(hostQText(kCustom), QString(kCustom));
    paper_->setEnabled(paper_->count() > 0);
}

// The three values stored here are what a refused change falls back to and what pagesEdited
// compares with. commit does not update them, so an accepted change becomes the new fallback only
// when it is shown through this method.
void PageSetupView::showValues(const std::string& pageSize, int orientation, const std::string& pageRanges) {
    pageSize_ = pageSize;
    orientation_ = orientation;
    pageRanges_ = pageRanges;
    auto custom = ppde::PageSetup::customSizeOf(pageSize);
    {
        QSignalBlocker block(paper_);
        // Every custom size selects the one Custom entry, and its dimensions go into the fields. A
        // paper the pop-up lacks leaves it without a selection.
        int index = indexOfData(paper_, custom ? QString(kCustom) : QString::fromStdString(pageSize));
        paper_->setCurrentIndex(index);
    }
    if (custom) {
        QSignalBlocker blockWidth(width_), blockLength(length_);
        width_->setText(QString::fromStdString(millimetres(custom->width)));
        length_->setText(QString::fromStdString(millimetres(custom->length)));
    }
    showCustomRow(bool(custom));
    QSignalBlocker blockOrientation(orientationPopup_);
    orientationPopup_->setCurrentIndex(indexOfData(orientationPopup_, orientation));
    QSignalBlocker blockPages(pages_);
    pages_->setText(QString::fromStdString(pageRanges));
}

void PageSetupView::showCustomRow(bool shown) { customRow_->setVisible(shown); }

void PageSetupView::paperChosen(int index) {
    const std::string keyword = paper_->itemData(index).toString().toStdString();
    if (keyword != kCustom) {
        commit("PageSize", keyword);
        return;
    }
    // A custom size starts from the paper shown so far.
    if (width_->text().isEmpty() || length_->text().isEmpty())
        for (const auto& paper : offer_.papers())
            if (paper.keyword == pageSize_) {
                // setText does not emit editingFinished, so filling the two fields commits
                // nothing; the call to customSizeEdited below then commits the whole size once.
                // Fields that both hold text are left alone, so a size typed earlier comes back.
                width_->setText(QString::fromStdString(millimetres(paper.width)));
                length_->setText(QString::fromStdString(millimetres(paper.length)));
            }
    showCustomRow(true);
    customSizeEdited();
}

void PageSetupView::customSizeEdited() {
    // Half a size is not offered to the callback. With "210" and "297" typed, the value committed
    // is "Custom.210x297mm".
    if (width_->text().isEmpty() || length_->text().isEmpty()) return;
    // The fields keep what was typed even when the size is refused: the
    // other field may be the one still to change.
    commit("PageSize", "Custom." + width_->text().toStdString() + "x" + length_->text().toStdString() + "mm", false);
}

void PageSetupView::orientationChosen(int index) {
    commit("orientation-requested", std::to_string(orientationPopup_->itemData(index).toInt()));
}

void PageSetupView::pagesEdited() {
    // Finishing the field with the ranges already shown is not a change.
    if (pages_->text().toStdString() == pageRanges_) return;
    commit("page-ranges", pages_->text().toStdString());
}

// Without a callback every change counts as taken. The slots return nothing, so a refusal is left
// in lastRefusal_ for setAsUser to pick up. showJobOnRefusal set to false leaves the widgets as
// the person left them.
void PageSetupView::commit(const std::string& option, const std::string& value, bool showJobOnRefusal) {
    auto taken = changed_ ? changed_(option, value) : Result<bool>(true);
    if (taken) return;
    lastRefusal_ = taken.error();
    if (showJobOnRefusal) showValues(pageSize_, orientation_, pageRanges_);
}

// Names the same options as the branches of setAsUser; one added there belongs here too.
bool PageSetupView::handles(const std::string& option) {
    return option == "PageSize" || option == "orientation-requested" || option == "page-ranges";
}

// Relies on the slots running before the toolkit call returns, since the refusal is read right
// after it. The old reason is cleared first, so that one from an earlier change is not reported
// again.
Result<bool> PageSetupView::setAsUser(const std::string& option, const std::string& value) {
    lastRefusal_.clear();
    auto refusal = [&]() -> Result<bool> {
        if (lastRefusal_.empty()) return true;
        return Error{lastRefusal_};
    };
    if (option == "orientation-requested") {
        auto orientation = ppde::PageSetup::orientationOf(value);
        if (!orientation) return Error{orientation.error()};
        if (!tk::userSelectItem(orientationPopup_, indexOfData(orientationPopup_, *orientation)))
            return Error{"the orientation cannot be chosen now"};
        return refusal();
    }
    if (option == "page-ranges") {
        auto typed = typeInto(pages_, value);
        return typed ? refusal() : typed;
    }
    if (option != "PageSize") return Error{"the page setup has no option \"" + option + "\""};
    if (value.rfind("Custom.", 0) != 0) {
        int index = indexOfData(paper_, QString::fromStdString(value));
        // Keywords go first; the shown titles are searched only when no keyword matched, and the
        // first match ends the loop.
        for (int i = 0; i < paper_->count() && index < 0; ++i)
            if (paper_->itemText(i).toStdString() == value && paper_->itemData(i).toString() != kCustom) index = i;
        if (index < 0) return Error{"the printer offers no paper size \"" + value + "\""};
        if (!tk::userSelectItem(paper_, index)) return Error{"the paper size cannot be chosen now"};
        return refusal();
    }
    int custom = indexOfData(paper_, QString(kCustom));
    if (custom < 0) return Error{"the printer takes no custom paper size"};
    // Read before anything is selected, so a size that cannot be read leaves the pop-up and the
    // fields untouched.
    auto size = ppde::PageSetup::customSizeOf(value);
    if (!size) return Error{size.error()};
    if (!tk::userSelectItem(paper_, custom)) return Error{"the paper size cannot be chosen now"};
    // Selecting Custom and typing the width can each commit a size still holding old numbers.
    // Going from 210 x 297 to 100 x 150, the callback may see "Custom.210x297mm", then
    // "Custom.100x297mm", and last "Custom.100x150mm". Clearing before each field drops the
    // refusals of the first two, so the result speaks for the last one. The size is held in points
    // and converted to the millimetres the fields take.
    for (auto [field, points] : {std::pair{width_, size->width}, std::pair{length_, size->length}}) {
        lastRefusal_.clear();  // only the size with both fields typed counts
        auto typed = typeInto(field, millimetres(points));
        if (!typed) return typed;
    }
    return refusal();
}

}  // namespace ppdeprint
