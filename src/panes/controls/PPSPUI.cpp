/*
 * Turns an option description into a control in two stages. createControls reads the rules,
 * keyword and layout, makes the child controls and sets the default, while the control's own views
 * wait for the first show or for ensureViews. Until then parts_.shown stands in for the views, and
 * buildNow carries it over to them. What differs between control types is left to the ControlKind
 * from kind(). User actions update the value or a partner view where needed, then post a
 * notification. The focus map and the counters in buildChildren are shared by the controls without
 * a lock, so everything here belongs on the GUI thread.
 */
#include "panes/controls/PPSPUI.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <iterator>
#include <limits>
#include <map>

#include "foundation/Localized.h"
#include "foundation/Log.h"
#include "panes/controls/NotifyUnit.h"
#include "panes/controls/PPSPTextField.h"
#include "panes/controls/UIDescription.h"
#include "panes/controls/kinds/NumberFieldKind.h"
#include "panes/controls/kinds/PopupKind.h"
#include "panes/controls/kinds/RadioKind.h"
#include "toolkit/DatePicker.h"
#include "toolkit/ImageView.h"
#include "toolkit/Label.h"
#include "toolkit/PopupButton.h"
#include "toolkit/RadioMatrix.h"
#include "toolkit/Stepper.h"
#include "toolkit/UiLoader.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

using foundation::Dictionary;
using foundation::Value;
using toolkit::Rect;

namespace {

// The factory gives a bare control: setControlDictionary and updateControl, or createControls,
// must follow before it has any parts.
toolkit::ViewClassRegistration registerView("PPSPUI", [](QWidget* parent) { return new PPSPUI(parent); });

// The one name under which setEnabledPositively enters its combined verdict in disabledSources_,
// so that many enabling sources count there as a single source beside the disabling ones.
constexpr const char* kLogicalSumSource = "logical_sum_condition";
// Deeper chains of child controls than any pane shows are refused.
constexpr size_t kMaxNesting = 32;

// The controls whose views are built and take the focus, by the order they
// were described in: where a late build finds its place in the tab order.
std::map<uint64_t, PPSPUI*>& focusOrder() {
    // A local static is made on first use, so no other static object can reach it too early. The
    // map sorts by describedAs_, which makes walking it the same as walking the controls in the
    // order they were described.
    static std::map<uint64_t, PPSPUI*> controls;
    return controls;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

PPSPUI::PPSPUI(QWidget* parent) : QWidget(parent) {}

// Qt deletes the parts after this destructor; a field that has the focus is
// then told it lost it, which must not reach this control any more. A field
// that was never given a delegate has nothing to forget (asking to clear one
// would attach the bookkeeping for it first).
PPSPUI::~PPSPUI() {
    if (parts_.text && toolkit::textFieldDelegate(parts_.text)) toolkit::setTextFieldDelegate(parts_.text, nullptr);
    // The map holds plain pointers that placeInFocusChain of other controls follows, so a control
    // must leave it before it is gone.
    focusOrder().erase(describedAs_);
}

// ---- Building ------------------------------------------------------------------

void PPSPUI::setControlDictionary(const Dictionary& description, std::shared_ptr<foundation::Bundle> bundle) {
    // Only stores the description and the bundle; nothing is read or built until updateControl.
    // createControls takes no bundle, so texts are localized and images found only if the bundle
    // was given here first.
    description_ = ControlDescription(description);
    bundle_ = std::move(bundle);
}

void PPSPUI::createControls(const Dictionary& description) { createControls(description, ""); }

void PPSPUI::updateControl() { createControls(description_.dictionary(), ""); }

void PPSPUI::updateControl(const std::string& paneName) { createControls(description_.dictionary(), paneName); }

void PPSPUI::createControls(const Dictionary& description, const std::string& paneName) {
    // Must come before describedAs_ is renewed below, because it takes the control out of the
    // focus map under its old number.
    clearBuild();
    // The new description is complete before it replaces the old one, so updateControl can pass in
    // description_'s own dictionary. From here on only d is read, since the argument may have gone
    // with the old description.
    description_ = ControlDescription(description);
    paneName_ = paneName;
    const ControlDescription& d = description_;
    // readDescription runs first, being an argument of the call, and has to: layoutFor copies the
    // line_count_ it sets. The layout also keeps the size the control has now, even if the views
    // are built much later at another size.
    layout_ = layoutFor(d, readDescription(d, paneName));
    parts_.described = true;
    static uint64_t described = 0;
    // A control described again gets a new number and moves to the end of the tab order: with
    // controls 1 and 2, describing the first again makes it 3. A parent takes its number before
    // its children take theirs.
    describedAs_ = ++described;
    const ControlKind& k = kind();
    k.initShown(*this, parts_);
    if (d.boolFor("isHidden")) parts_.shown.trueIconHidden = parts_.shown.falseIconHidden = true;
    // A control already shown gets no first show: it builds its views now.
    if (isVisible()) buildNow(false);

    // The children must exist before setDefault, since setting a value can enable or disable them.
    // Each child built here runs its own setDefault inside its createControls, so the children's
    // keywords are posted before the parent's.
    buildChildren(d, paneName);
    setDefault();
}

void PPSPUI::buildViews() { buildNow(true); }

const ControlParts& PPSPUI::ensureViews() const {
    // The const holds for the caller's view of the control only: a mere question can create
    // widgets, change the tab order and emit viewsBuilt.
    if (parts_.waiting()) const_cast<PPSPUI*>(this)->buildViews();
    return parts_;
}

void PPSPUI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    buildViews();
}

// The views are built as they were when every control built them with its
// description: the parent's first, with the layout of the size it had then,
// each child control standing above them. Views made inside a shown control
// are shown unless what it kept hides them (Qt shows no child added to a
// visible widget); the build made with the description shows none, as before.
void PPSPUI::buildNow(bool showNew) {
    if (!parts_.waiting()) return;
    if (auto* parent = qobject_cast<PPSPUI*>(parentWidget())) parent->buildViews();
    // Asked again because the parent's build emits viewsBuilt, and a receiver may already have
    // built this control by the time it returns.
    if (!parts_.waiting()) return;
    // Set before the first view is made, so that a call to ensureViews from within the build
    // returns the parts as they are and does not build them twice.
    parts_.viewsBuilt = true;
    const ControlDescription& d = description_;
    buildGroupIcon(d, layout_);
    buildGroupTitle(d, layout_);
    const ControlKind& k = kind();
    if (!k.placesOwnTitle()) buildTitleLabels(layout_);
    k.build(*this, parts_, layout_);
    if (d.boolFor("isHidden"))
        for (auto& v : parts_.built) v.view->hide();
    // Comes after the hiding by "isHidden", so a setHidden(false) given before the build has the
    // last word over the description.
    applyShown();

    // Collected first because raise() reorders the parent's list of children, which must not
    // happen while that list is walked. Raising them in list order keeps their stacking among
    // themselves.
    std::vector<PPSPUI*> children;
    for (QObject* c : QObject::children())
        if (auto* child = qobject_cast<PPSPUI*>(c)) children.push_back(child);
    for (PPSPUI* child : children) child->raise();
    placeInFocusChain();
    // Qt sets this attribute on a widget once show or hide was called on it explicitly. Views
    // hidden by the steps above therefore stay hidden, and only those nobody decided about are
    // shown.
    if (showNew && isVisible())
        for (auto& v : parts_.built)
            if (!v.view->testAttribute(Qt::WA_WState_ExplicitShowHide)) v.view->show();
    emit viewsBuilt(this);
}

namespace {

// The widget and the widgets inside it, depth first in child order (the order
// findChildren gives), walked without collecting them in a list first.
void takeFocusable(QWidget* w, std::vector<QWidget*>& found) {
    if (w->focusPolicy() != Qt::NoFocus) found.push_back(w);
    for (QObject* c : w->children())
        if (c->isWidgetType()) takeFocusable(static_cast<QWidget*>(c), found);
}

}  // namespace

std::vector<QWidget*> PPSPUI::focusableViews() const {
    std::vector<QWidget*> found;
    // Starts from the built views and not from this widget, so the views of child controls, which
    // are parented to this widget, are not gathered. They place themselves when they are built.
    for (const auto& b : parts_.built) takeFocusable(b.view, found);
    return found;
}

// Tab goes through the views in the order the controls were described, as
// when each control built its views with its description: the views are put
// after those of the control in the window described last before this one,
// else ahead of those of the first described after it (else they stay last,
// where Qt put them).
void PPSPUI::placeInFocusChain() {
    const std::vector<QWidget*> mine = focusableViews();
    if (mine.empty()) return;
    firstFocusable_ = mine.front();
    lastFocusable_ = mine.back();
    auto& order = focusOrder();
    // Only a control with something to focus gets into the map, after both of its ends were set.
    // clearBuild takes it out and resets the ends together.
    auto self = order.emplace(describedAs_, this).first;
    // The anchor moves along with the views, which keeps their order: putting x and y after a
    // gives a, x, y. With a fixed anchor they would come out reversed.
    auto putAfter = [](QWidget* anchor, const std::vector<QWidget*>& views) {
        for (QWidget* w : views) {
            QWidget::setTabOrder(anchor, w);
            anchor = w;
        }
    };
    QWidget* const win = window();
    // A reverse iterator made from self points at the entry before it. With controls 1, 4 and 7 in
    // the map and this one being 4, the walk starts at 1, and the loop below starts at 7. Controls
    // in other windows are passed over, as a tab order exists only within one window.
    for (auto it = std::make_reverse_iterator(self); it != order.rend(); ++it)
        if (it->second->lastFocusable_ && it->second->window() == win)
            return putAfter(it->second->lastFocusable_, mine);
    QWidget* next = nullptr;
    for (auto it = std::next(self); it != order.end() && !next; ++it)
        if (it->second->firstFocusable_ && it->second->window() == win) next = it->second->firstFocusable_;
    if (!next) return;
    // The views go ahead of the next control's: after the widget before those
    // (given the focus policy for the move only; it may take no focus).
    QWidget* ahead = next->previousInFocusChain();
    // This control's own views cannot serve as their own anchor, and a widget that contains next
    // is passed over too. If the walk arrives at the window, nothing usable lies ahead and the
    // views stay where they are.
    while (ahead && ahead != win && (std::find(mine.begin(), mine.end(), ahead) != mine.end() || ahead->isAncestorOf(next)))
        ahead = ahead->previousInFocusChain();
    if (!ahead || ahead == win) return;
    const Qt::FocusPolicy policy = ahead->focusPolicy();
    if (policy == Qt::NoFocus) ahead->setFocusPolicy(Qt::TabFocus);
    putAfter(ahead, mine);
    if (policy == Qt::NoFocus) ahead->setFocusPolicy(policy);
}

void PPSPUI::applyShown() {
    // A copy, because setEnabled writes to parts_.shown while this runs. If no enabling was ever
    // given, the views and label colours stay as the kind built them.
    const ShownState shown = parts_.shown;
    if (shown.enablingGiven) setEnabled(shown.enabled);
    if (shown.partsHidden) setPartsHidden(*shown.partsHidden);
    if (parts_.icon_imageview_true) parts_.icon_imageview_true->setHidden(shown.trueIconHidden);
    if (parts_.icon_imageview_false) parts_.icon_imageview_false->setHidden(shown.falseIconHidden);
}

ControlLayout PPSPUI::layoutFor(const ControlDescription& d, std::string label) const {
    ControlLayout g;
    Rect bounds = toolkit::boundsOf(this);
    g.W = bounds.width;
    g.H = bounds.height;
    g.label = std::move(label);
    g.L = line_count_;
    g.P = d.boolFor("isParagraph") ? 18 : 0;
    g.headText = d.has("head_text") ? localizedUI(d.stringFor("head_text")) : "";
    g.headTitle = d.stringFor("head_title_text");
    if (!g.headText.empty()) {
        const Value& w = d.dictionary()["head_text_width"];
        // Absent, null and an empty string all mean the default width of 36. An explicit 0 is
        // kept, and buildTitleLabels then makes no head label at all.
        bool set = !w.isNull() && !(w.isString() && w.string()->empty());
        g.HW = set ? double(descriptionInt(w)) : 36;
    }
    // The head text gives way to a title by one row of 24: with H = 72 it stands at y = 24 below a
    // title at y = 48, and without a title it takes y = 48 itself.
    g.R = g.label.empty() ? 0 : 24;
    return g;
}

void PPSPUI::clearBuild() {
    // Undoes the build and nothing more: the value, the popup item list and the lists of enabling
    // and disabling sources are not touched here.
    focusOrder().erase(describedAs_);
    firstFocusable_ = lastFocusable_ = nullptr;
    parts_.clear();
    for (auto it = childControls_.rbegin(); it != childControls_.rend(); ++it) delete *it;
    childControls_.clear();
    childLimitReached_ = false;
}

std::string PPSPUI::readDescription(const ControlDescription& d, const std::string& paneName) {
    std::string label = localizedUI(d.labelKey(paneName));
    conflict_ = d.rule("conflict");
    unrestorableConflict_ = d.rule("unrestorable_conflict");
    condition_ = d.rule("condition");
    logicalSumCondition_ = d.rule("logical_sum_condition");
    cooperation_ = d.rule("cooperation");
    hide_ = d.rule("hide");
    mainKeyword_ = d.mainKeyword();
    // Messages name the option by its own text if the description has one, else by its label.
    keywordText_ = d.has("text_for_message") ? localizedUI(d.stringFor("text_for_message")) : label;
    line_count_ = labelLineCount(label);
    isEnableIcon_ = d.boolFor("isEnabledIcon");
    isEnableSpread_ = d.boolFor("isEnableSpread");
    return label;
}

void PPSPUI::buildGroupIcon(const ControlDescription& d, const ControlLayout& g) {
    if (!d.boolFor("isGroupMain")) return;
    // With value icons switched on, a kind that shows them gets no group icon.
    if (kind().showsValueIcons() && isEnableIcon_) return;
    std::string name = d.has("groupIcon") ? d.stringFor("groupIcon") : "group_icon";
    QImage image = pngImage(name);
    if (image.isNull()) return;
    parts_.icon_group = image;
    parts_.icon_imageview_group = parts_.addImageView("icon_imageview_group", image, {0, kind().groupIconY(g), 24, 24});
}

void PPSPUI::buildGroupTitle(const ControlDescription& d, const ControlLayout& g) {
    if (!d.has("groupTitle")) return;
    // "onlytitle" counts only as an array with something in it. With W = 300 and H = 72 the title
    // then gets {24, 23, 276, 45}, otherwise the single row {24, 48, 276, 20}.
    bool onlyTitle = !d.dictionary()["onlytitle"].arrayOr().empty();
    Rect frame = onlyTitle ? Rect{24, g.H - 49, g.W - 24, 45} : Rect{24, g.H - 24, g.W - 24, 20};
    parts_.groupTitleText = parts_.addLabel("groupTitleText", localizedUI(d.stringFor("groupTitle")), frame, true);
}

void PPSPUI::buildTitleLabels(const ControlLayout& g) {
    if (!g.label.empty()) {
        if (g.HW > 0 && !g.headTitle.empty())
            parts_.headTitleText = parts_.addLabel("headTitleText", g.headTitle, {g.P + 24, g.H - 24, g.HW, 20});
        // The title starts where the head column ends. With P = 18 and HW = 36 the head label
        // covers 42 to 78, so x = 78, and W = 300 leaves the title 222.
        double x = g.HW + g.P + 24;
        parts_.titleText = parts_.addLabel("titleText", g.label, {x, g.H - 24, g.W - x, 20});
    }
    if (g.HW > 0) parts_.headText = parts_.addLabel("headText", g.headText, {g.P + 24, g.H - 24 - g.R, g.HW, 20});
}

void PPSPUI::buildChildren(const ControlDescription& d, const std::string& paneName) {
    std::vector<std::string> names = d.childNames();
    if (names.empty()) return;
    std::shared_ptr<const UIDescription> ui = source_;
    if (!ui) ui = bundle_ ? UIDescription::sharedForBundle(*bundle_) : std::make_shared<const UIDescription>();
    Rect bounds = toolkit::boundsOf(this);
    double W = bounds.width, H = bounds.height;
    // A is how far below H the current row stands, and E the extra offset of paragraphs. E is not
    // reset, so from the first paragraph child on it holds for the children after it too.
    double E = 0, A = 72;
    int c = 1, k = 0;
    // Children are built while their parent builds; a description that names
    // itself among its descendants would never finish, so such a child is skipped.
    static std::vector<std::string> building;
    // Children built so far in the tree of the outermost control being built.
    static size_t treeChildren = 0;
    static bool treeCut = false;
    // An empty stack means that this is the outermost control, so the count starts anew here and
    // runs on through the nested calls.
    if (building.empty()) treeChildren = 0, treeCut = false;
    std::vector<ControlDescription> described;
    // A name that is not found still yields a child with an empty description, so it keeps its
    // place in the layout and its index in names.
    for (const auto& n : names) described.push_back(ui->find(n).value_or(ControlDescription()));
    auto descriptionOf = [&](size_t i) -> const ControlDescription& { return described[i]; };
    for (size_t i = 0; i < names.size(); ++i) {
        // The count stays at the limit while the recursion unwinds, so each control with children
        // left to build stops here and marks itself, but treeCut lets only the first one log.
        if (treeChildren >= kMaxTreeChildren) {
            if (!treeCut)
                foundation::log("### " + d.mainKeyword() + ": the control tree would hold more than " +
                                std::to_string(kMaxTreeChildren) + " child controls; the rest are left out");
            treeCut = true;
            childLimitReached_ = true;
            break;
        }
        ++treeChildren;
        const ControlDescription& child = descriptionOf(i);
        if (child.boolFor("isParagraph")) E = 18;
        // A run of n children marked "holizontally" shares a row with the control before it, which
        // makes n + 1 columns. With W = 300 and two such children c is 3 and k goes 1, 2, giving x
        // = 100 and 200; column 0 belongs to the control before.
        if (c == 1)
            for (size_t j = i; j < names.size() && descriptionOf(j).boolFor("holizontally"); ++j) ++c;
        if (c >= 2) ++k;
        // A first child that starts its own row goes below the parent: with H = 72 and a control
        // height of 30, A is 102 and y is -30. A first child marked "holizontally" leaves A at 72
        // and stands beside the parent, which is then column 0.
        if (i == 0 && c == 1) A += getControlHeight();
        auto* view = new PPSPUI(this);
        toolkit::setFrame(view, {k * W / c + 8.0 * double(child.intFor("indent_count")), H - A + E, W, 72 - E});
        // The bundle and the description source must be in place before createControls, which
        // localizes the texts and looks up the grandchildren with them.
        view->setControlDictionary(child.dictionary(), bundle_);
        view->setDescriptionSource(source_);
        // The outermost control's own name is not on the stack. If A lists B and B lists A, the
        // chain built from A is A, B, A, and the next B is left empty.
        if (std::find(building.begin(), building.end(), names[i]) != building.end() || building.size() >= kMaxNesting) {
            foundation::log("### " + names[i] + ": a child control contains itself; it is left empty");
        } else {
            building.push_back(names[i]);
            view->createControls(child.dictionary(), paneName);
            building.pop_back();
        }
        if (c > 1 && k + 1 >= c) c = 1, k = 0;
        // The next row starts only after the last child of this one, and by that child's height.
        // Its line count is known only once createControls has read its label, so this cannot move
        // up.
        if (i + 1 < names.size() && !descriptionOf(i + 1).boolFor("holizontally"))
            A += controlRowHeight(view->description(), view->line_count());
        // Comes after createControls, so that the first show finds a described control and builds
        // its views. If the parent is not shown yet, that happens when it is.
        view->show();
        childControls_.push_back(view);
    }
}

bool PPSPUI::childLimitReached() const {
    if (childLimitReached_) return true;
    for (const PPSPUI* child : childControls_)
        if (child->childLimitReached()) return true;
    return false;
}

double PPSPUI::getControlHeight() const { return controlHeight(description_, line_count_); }

int32_t PPSPUI::getLineCount(const std::string& s) { return labelLineCount(s); }

std::string PPSPUI::getUIFilePath() const {
    return bundle_ ? UIDescription::alternativePath(bundle_->path()) : std::string();
}

QImage PPSPUI::getIconImage(const std::string& path) {
    if (path.empty()) return {};
    QImage source = toolkit::pngImageAtPath(path);
    if (source.isNull()) return {};
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing. The source is
    // stretched to the full square whatever its proportions: a 32 x 16 picture is squeezed to half
    // its width.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, 16, 16), source);
    return icon;
}

std::string PPSPUI::localizedUI(const std::string& key) const {
    if (!bundle_ || key.empty()) return key;
    return foundation::localized(*bundle_, key, "UI");
}

std::string PPSPUI::shownValue(const std::string& value) const {
    // Separators are passed over, and a value that is not among the choices is shown as it stands.
    for (const auto& choice : description().choices())
        if (!choice.separator && choice.choice == value) return localizedUI(choice.text);
    return value;
}

std::string PPSPUI::pngPath(const std::string& name) const {
    return bundle_ ? toolkit::pngResourcePath(*bundle_, name) : std::string();
}

QImage PPSPUI::pngImage(const std::string& name) const {
    return bundle_ ? toolkit::imageNamed(*bundle_, name) : QImage();
}

// ---- Popup items ---------------------------------------------------------------

std::optional<std::string> PPSPUI::keywordAtPopupIndex(int index) const {
    if (index < 0) return std::nullopt;
    // Once an item list was set, it alone counts: an index past its end gives nothing, even if the
    // description has a choice there.
    if (popupButtonArray_) {
        if (size_t(index) >= popupButtonArray_->size()) return std::nullopt;
        return (*popupButtonArray_)[size_t(index)].keyword;
    }
    // Callers walk every item; building the whole choice list per call made that quadratic.
    return description().choiceAt(size_t(index));
}

bool PPSPUI::popupItemStandsFor(int index, const std::string& keyword) const {
    if (index < 0) return false;
    if (popupButtonArray_) return size_t(index) < popupButtonArray_->size() && (*popupButtonArray_)[size_t(index)].keyword == keyword;
    const auto& choices = description().choices();
    return size_t(index) < choices.size() && choices[size_t(index)].choice == keyword;
}

bool PPSPUI::hasPopup() const {
    // A popup that is described but not yet built counts too, so its items can be changed before
    // the views exist.
    return parts_.popupButton || (parts_.waiting() && controlType() == ControlType::PopupButton);
}

void PPSPUI::setPopupButtonArray(const std::vector<PopupItem>& items) {
    if (!hasPopup() || items.empty()) return;
    popupButtonArray_ = items;
    PopupKind::fillItems(*this, parts_);
}

void PPSPUI::addPopupButtonArray(const std::vector<PopupItem>& items) {
    if (!hasPopup()) return;
    if (items.empty()) {
        foundation::log("##### Invalid list!");
        return;
    }
    std::vector<PopupItem> all;
    // Starts from the description's choices and not from the current list, so a second call
    // replaces what the first one added: choices A and B, then adding C, then D, leave A, B, D.
    for (const auto& c : description().choices()) all.push_back({localizedUI(c.text), c.choice});
    all.insert(all.end(), items.begin(), items.end());
    popupButtonArray_ = std::move(all);
    PopupKind::fillItems(*this, parts_);
}

void PPSPUI::removePopupButtonArray(const std::vector<std::string>& keywords) {
    if (!hasPopup()) return;
    if (keywords.empty()) {
        foundation::log("##### Invalid list!");
        return;
    }
    // Starts from the description as well, so items added earlier go, and choices removed earlier
    // come back unless they are named again.
    std::vector<PopupItem> kept;
    for (const auto& c : description().choices())
        if (!contains(keywords, c.choice)) kept.push_back({localizedUI(c.text), c.choice});
    popupButtonArray_ = kept;
    PopupKind::fillItems(*this, parts_);
    if (!isEnableIcon_) return;
    // Icons belong to keywords but are set by position, so they are assigned after the items were
    // refilled and by the index in the new list.
    for (size_t i = 0; i < kept.size(); ++i) {
        QImage icon = getIconImage(pngPath(mainKeyword_ + "_" + kept[i].keyword));
        if (!icon.isNull()) PopupKind::setItemIcon(parts_, int(i), icon);
    }
}

// ---- Values ------------------------------------------------------------------------

std::optional<std::string> PPSPUI::getStringValue() {
    kind().readValue(*this, parts_);
    return value_;
}

void PPSPUI::setStringValue(const std::optional<std::string>& v) {
    // No value means keep the stored one and show it again; the child controls are then left as
    // they are. Nothing is posted here, which is up to the caller.
    if (v) value_ = v;
    const ControlDescription& d = description();
    if (d.has("other_controls_enable_choice") && v) setEnabledChildControl(*v == d.stringFor("other_controls_enable_choice"));
    kind().showValue(*this, parts_, value_.value_or(""));
}

void PPSPUI::updateValue(const std::optional<std::string>& v) {
    // A first value is only stored: the comparison below then finds no difference, and
    // setStringValue is not called. An empty v against a stored "A" does call it, which shows "A"
    // again and keeps it.
    if (!value_) value_ = v;
    if (value_ != v) setStringValue(v);
}

void PPSPUI::updateOldValue() { oldValue_ = getStringValue(); }

std::optional<std::string> PPSPUI::getDefault() const {
    auto def = description().defaultValue();
    // An empty default counts as none, so setDefault leaves the value alone, though it still posts
    // the keyword.
    if (!def || def->empty()) return std::nullopt;
    return kind().defaultValue(*def);
}

void PPSPUI::setDefault() {
    if (auto def = getDefault()) setStringValue(def);
    postMainKeyword();
}

std::optional<std::string> PPSPUI::getOptionText(const std::string& v) const { return kind().optionText(description(), v); }

std::optional<std::string> PPSPUI::getSelectedOptionText() const { return kind().selectedOptionText(*this, parts_); }

int PPSPUI::checkBoxState() const {
    const bool waits = parts_.waiting() && controlType() == ControlType::CheckBox;
    if (!parts_.checkbox && !waits) {
        foundation::log("### " + mainKeyword_ + ": checkBoxState asked of a control without check box");
        return 1;
    }
    int state = (parts_.checkbox ? parts_.checkbox->isChecked() : parts_.shown.checked) ? 1 : 0;
    // setCheckBoxState inverts in the same way, so the two agree: with "isInvert", setting 1
    // unchecks the box, and reading gives 1 - 0 = 1.
    return description().boolFor("isInvert") ? 1 - state : state;
}

void PPSPUI::setCheckBoxState(int state) {
    const bool waits = parts_.waiting() && controlType() == ControlType::CheckBox;
    if (!parts_.checkbox && !waits) return;
    bool on = state != 0;
    if (description().boolFor("isInvert")) on = !on;
    if (parts_.checkbox) parts_.checkbox->setChecked(on);
    else parts_.shown.checked = on;
}

uint32_t PPSPUI::getChoicesCount() const {
    size_t n = description().choiceCount();
    // No choices give 4294967295 and not 0, so callers have to test for it before using the result
    // as a loop limit.
    return n == 0 ? std::numeric_limits<uint32_t>::max() : uint32_t(n);
}

bool PPSPUI::isEmptycheck() const {
    // The answer is false only for an enabled text field that is empty. A filled field, a disabled
    // one and a control without a field all give true. Before the build the kept state answers in
    // place of the field.
    if (parts_.waiting())
        return !(kind().hasTextField() && parts_.shown.enabled && QWidget::isEnabled() && parts_.shown.text.isEmpty());
    return !(parts_.text && parts_.text->isEnabled() && parts_.text->text().isEmpty());
}

// ---- Actions -------------------------------------------------------------------------

void PPSPUI::postMainKeyword(const Dictionary& userInfo) {
    // Posted as this control's, so that only its own panel's store validates it.
    if (userInfo.empty())
        NotifyUnit::postNotificationName(mainKeyword_, this);
    else
        NotifyUnit::postNotificationName(mainKeyword_, this, userInfo);
}

void PPSPUI::checkboxAction(QObject*) {
    auto choices = description().choices();
    bool checked = checkBoxState() == 1;
    std::optional<std::string> v;
    // The first choice stands for checked and the second for unchecked, after any inversion. With
    // fewer than two choices there is no value, and the keyword is posted without details.
    if (choices.size() >= 2) v = checked ? choices[0].choice : choices[1].choice;
    updateValue(v);
    if (isEnableIcon_) {
        setIconImage(checked);
        setEnabledChildControl(checked);
    }
    if (!v) {
        postMainKeyword();
        return;
    }
    postMainKeyword({{"action", "checkbox"}, {"Paramater", *v}});
}

void PPSPUI::popupButtonAction(QObject*) {
    std::optional<std::string> v = hasPopup() ? keywordAtPopupIndex(PopupKind::selectedIndex(parts_)) : std::nullopt;
    updateValue(v);
    // The rules the notification sets off can ask the user; the control can go meanwhile.
    const std::string keyword = mainKeyword_;
    if (v)
        postMainKeyword({{"Paramater", *v}});
    else
        postMainKeyword();
    // Uses the copy, as the control may be gone by now, and is posted without a sender for the
    // same reason.
    if (keyword == "PreflightMode") NotifyUnit::postNotificationName("PreflightModeCO");
}

void PPSPUI::radioButtonAction(QObject*) {
    // A copy, so that the reference to the keyword taken from it below stays valid whatever
    // updateValue sets off.
    auto choices = description().choices();
    int row = parts_.radioButtonMatrix ? parts_.radioButtonMatrix->selectedRow() : -1;
    if (row >= 0 && size_t(row) < choices.size()) {
        const std::string& keyword = choices[size_t(row)].choice;
        updateValue(keyword);
        if (isEnableIcon_) RadioKind::showValueIcon(*this, parts_, keyword);
    }
    postMainKeyword();
}

void PPSPUI::sliderAction(QObject*) { postMainKeyword(); }

void PPSPUI::stepperAction(QObject*) {
    if (parts_.text && parts_.stepper) {
        // The field is written before the keyword is posted, so a receiver that reads it finds the
        // new number. The first branch writes it with a decimal comma.
        if (parts_.text->isEurope())
            parts_.text->setDoubleValueforNumber(parts_.stepper->doubleValue());
        else
            parts_.text->setDoubleValue(parts_.stepper->doubleValue());
    }
    postMainKeyword();
}

void PPSPUI::textAction(QObject*) {
    NumberFieldKind::stepperTakesFieldNumber(parts_);
    postMainKeyword();
}

// Keeps the stepper in step while the user is typing, but posts nothing; textAction does the same
// and posts as well.
void PPSPUI::controlTextDidChange(QLineEdit*) { NumberFieldKind::stepperTakesFieldNumber(parts_); }

void PPSPUI::datePickerAction(QObject* sender) {
    auto* from = qobject_cast<toolkit::DatePicker*>(sender);
    if (from)
        for (auto* p : parts_.datePickers)
            if (p != from) p->setDateValue(from->dateValue());
    postMainKeyword();
}

void PPSPUI::buttonAction(QObject*) { NotifyUnit::postNotificationName(mainKeyword_ + "_Button", this); }

// ---- Enabling and hiding --------------------------------------------------------------

void PPSPUI::setEnabled(bool enabled) {
    // Kept even when no views exist, so that applyShown can repeat the call after the build. This
    // acts on the parts and not on the widget itself, and since QWidget::setEnabled is not
    // virtual, a call through a QWidget pointer does not come here.
    parts_.shown.enabled = enabled;
    parts_.shown.enablingGiven = true;
    for (QWidget* c : parts_.inputControls()) c->setEnabled(enabled);
    QColor color = enabled ? toolkit::selectedControlTextColor() : toolkit::disabledControlTextColor();
    for (QLabel* l : parts_.labels()) toolkit::setTextColor(l, color);
}

void PPSPUI::setEnabled(bool enabled, const std::string& from) {
    auto& list = disabledSources_;
    if (!enabled) {
        // Listed once however often it disables, so a single enable from the same source takes it
        // back. If A and B disable, enabling from A changes nothing yet, and enabling from B then
        // enables the control.
        if (!contains(list, from)) list.push_back(from);
        setEnabled(false);
        return;
    }
    if (list.empty()) {
        setEnabled(true);
        return;
    }
    auto it = std::find(list.begin(), list.end(), from);
    // A source that never disabled the control cannot override those that did.
    if (it == list.end()) return;
    list.erase(it);
    if (list.empty()) setEnabled(true);
}

void PPSPUI::setEnabledPositively(bool enabled, const std::string& from) {
    auto& list = enabledSources_;
    if (enabled) {
        // One enabling source is enough. If A and B enable and A withdraws, the control stays as
        // it is; when B withdraws too, it is disabled under the shared name. Other entries in
        // disabledSources_ still hold it disabled while this list has members.
        if (!contains(list, from)) list.push_back(from);
        setEnabled(true, kLogicalSumSource);
        return;
    }
    auto it = std::find(list.begin(), list.end(), from);
    if (it != list.end()) {
        list.erase(it);
        if (!list.empty()) return;
    } else if (!list.empty()) {
        return;
    }
    setEnabled(false, kLogicalSumSource);
}

void PPSPUI::setEnabledByDictionary(const Dictionary& itemStates) { kind().enableChoices(*this, parts_, itemStates); }

void PPSPUI::setEnabledChildControl(bool enabled) {
    for (PPSPUI* child : childControls_) child->setEnabled(enabled);
}

// Before the build the control answers for the input control it will have.
bool PPSPUI::isEnabled() const {
    if (parts_.waiting()) return !kind().hasInputControl() || (parts_.shown.enabled && QWidget::isEnabled());
    auto controls = parts_.inputControls();
    // The first input control answers for all of them, and a control without any counts as
    // enabled.
    return controls.empty() ? true : controls.front()->isEnabled();
}

bool PPSPUI::isHidden() const {
    if (parts_.waiting()) {
        if (!kind().hasInputControl()) return true;
        // The same precedence as in the build: an explicit setHidden outranks the description and
        // the kind.
        if (parts_.shown.partsHidden) return *parts_.shown.partsHidden;
        return description().boolFor("isHidden") || kind().buildHidesInput(description());
    }
    auto controls = parts_.inputControls();
    // isVisibleTo asks whether the input would show if this control did, so a control in a pane
    // that is not open does not count as hidden for that reason.
    return controls.empty() ? true : !controls.front()->isVisibleTo(this);
}

void PPSPUI::setHidden(bool hidden) {
    parts_.shown.partsHidden = hidden;
    setPartsHidden(hidden);
    // Showing treats the parts alike, so the kind gets its turn afterwards to adjust them; hiding
    // needs no such step.
    if (!hidden) kind().partsShown(*this, parts_);
}

void PPSPUI::setPartsHidden(bool hidden) {
    std::vector<QWidget*> views = parts_.iconViews();
    for (QLabel* l : parts_.labels()) views.push_back(l);
    for (QWidget* c : parts_.inputControls()) views.push_back(c);
    for (QWidget* v : views) v->setHidden(hidden);
}

void PPSPUI::setIconImage(bool checked) { parts_.showStateIcon(checked); }

// ---- Dates and the rest -------------------------------------------------------------------

foundation::Date PPSPUI::datePickerDictionaryValueToDate(const std::string& form) { return dateFromDateForm(form); }

std::string PPSPUI::datePickerDictionaryValueToStringValue(const std::string& form) {
    return secondsText(dateFromDateForm(form));
}

void PPSPUI::selectMatrix() {
    const bool waits = parts_.waiting() && (controlType() == ControlType::RadioButton || controlType() == ControlType::HRadioButton);
    if (!parts_.radioButtonMatrix && !waits) return;
    auto choices = description().choices();
    // The loop covers the cells that do not match as well, which switches the former one off.
    // Without a value no cell stays on.
    for (size_t i = 0; i < choices.size(); ++i) RadioKind::setCell(parts_, int(i), value_ && choices[i].choice == *value_);
}

void PPSPUI::controlRemoveAll() {
    clearBuild();
    // Deleting a child takes it out of children(), so the walk goes over a
    // copy; a child that went with an earlier one is skipped.
    std::vector<QPointer<QWidget>> widgets;
    for (QObject* c : children())
        if (auto* w = qobject_cast<QWidget*>(c)) widgets.emplace_back(w);
    for (const auto& w : widgets) delete w.data();
    // The description and the value are kept, so updateControl could build again, but without a
    // bundle the texts would appear as their keys and the images would be missing.
    bundle_.reset();
    oldValue_.reset();
    disabledSources_.clear();
    enabledSources_.clear();
    conflict_.clear();
    unrestorableConflict_.clear();
    condition_.clear();
    logicalSumCondition_.clear();
    cooperation_.clear();
    hide_.clear();
}

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
