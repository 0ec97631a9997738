/*
 * Checks that dialogs and deferred calls can run in a test with no person present. A
 * ScopedPresenter installs a ScriptedPresenter, after which runAlert, runAlertPanel and
 * presenter() take their outcome from answers and actions that must be queued on the script
 * beforehand. DeferredCalls is used through static calls and shared by the tests, so a call left
 * behind by one could disturb the counts in another. The Alert tests need no presenter and check
 * how answers match buttons and how line breaks are shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "toolkit/DeferredCalls.h"
#include "toolkit/Presenter.h"
#include "toolkit/ScriptedPresenter.h"

using namespace ppde::toolkit;

namespace {

int ask(const std::vector<std::string>& buttons) { return runAlert("Question?", buttons); }

}  // namespace

TEST(ScriptedPresenter, AnswersAlertsFromItsQueueInOrder) {
    auto script = std::make_shared<ScriptedPresenter>();
    ScopedPresenter scope(script);
    script->answer(AlertSecondButtonReturn);
    script->answerButton("Yes");
    EXPECT_EQ(ask({"Yes", "No"}), AlertSecondButtonReturn);
    EXPECT_EQ(ask({"Yes", "No"}), AlertFirstButtonReturn);
    ASSERT_EQ(script->alerts().size(), 2u);
    EXPECT_EQ(script->alerts()[0].messageText, "Question?");
    EXPECT_EQ(script->unansweredCount(), 0);
}

TEST(ScriptedPresenter, AnAlertWithoutAnswerIsReportedAndTakesItsLastButton) {
    auto script = std::make_shared<ScriptedPresenter>();
    ScopedPresenter scope(script);
    int reported = 0;
    // An alert goes unanswered in two ways here: the queue is empty, or the queued title fits none
    // of its buttons. The last button is then taken, which is the second of two or the first of
    // one.
    script->setUnansweredHandler([&](const ScriptedPresenter::Record&) { ++reported; });
    EXPECT_EQ(ask({"Yes", "No"}), AlertSecondButtonReturn);
    script->answerButton("Maybe");  // a button the alert does not have
    EXPECT_EQ(ask({"OK"}), AlertFirstButtonReturn);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(script->unansweredCount(), 2);
}

TEST(ScriptedPresenter, PanelFormAnswersOneAndZero) {
    auto script = std::make_shared<ScriptedPresenter>();
    ScopedPresenter scope(script);
    script->answerButton("Cancel");
    EXPECT_EQ(runAlertPanel("", "Message", "OK", "Cancel"), AlertAlternateReturn);
    script->answerButton("OK");
    EXPECT_EQ(runAlertPanel("", "Message", "OK", "Cancel"), AlertDefaultReturn);
    // Roles answer whatever the titles read.
    script->answerButton("cancel");
    EXPECT_EQ(runAlertPanel("", "Message", "Ja", "Abbrechen"), AlertAlternateReturn);
    script->answerButton("yes");
    EXPECT_EQ(runAlertPanel("", "Message", "Ja", "Abbrechen"), AlertDefaultReturn);
    EXPECT_EQ(script->unansweredCount(), 0);
}

TEST(ScriptedPresenter, ModalActionRunsInsideTheRunWithDeferredCalls) {
    auto script = std::make_shared<ScriptedPresenter>();
    ScopedPresenter scope(script);
    QWidget window;
    std::vector<std::string> order;
    // Queued before the run and expected before the action: the run works off deferred calls
    // first, so an action finds the window as those calls leave it.
    DeferredCalls::performLater(&window, [&] { order.push_back("deferred"); });
    script->onModal([&](QWidget* w) {
        EXPECT_EQ(w, &window);
        EXPECT_TRUE(presenter().isRunningModal());
        order.push_back("action");
        presenter().stopModal(42);
    });
    EXPECT_EQ(presenter().runModal(&window), 42);
    EXPECT_EQ(order, (std::vector<std::string>{"deferred", "action"}));
    EXPECT_FALSE(presenter().isRunningModal());
    // No action queued: the run is reported and aborted rather than waiting.
    EXPECT_EQ(presenter().runModal(&window), ModalResponseAbort);
    EXPECT_EQ(script->unansweredCount(), 1);
}

// What a person sees on top: the innermost modal window, then a sheet opened
// on it, and the outer window again once they are gone.
TEST(ScriptedPresenter, TopWindowIsTheInnermostRunOrSheet) {
    auto script = std::make_shared<ScriptedPresenter>();
    ScopedPresenter scope(script);
    QWidget outer, inner, sheet;
    std::vector<QWidget*> seen;
    // Actions are used in the order queued: this one serves the outer run and, by starting the
    // inner run itself, makes that run take the second. stopModal ends just the innermost run, so
    // this action then carries on with outer on top again.
    script->onModal([&](QWidget*) {
        seen.push_back(script->topWindow());
        presenter().runModal(&inner);
        seen.push_back(script->topWindow());
        presenter().stopModal(1);
    });
    script->onModal([&](QWidget*) {
        seen.push_back(script->topWindow());
        // The sheet is seen on top twice, by this action and after beginSheet returns, because it
        // stays up until endSheet.
        script->onSheet([&](QWidget*) { seen.push_back(script->topWindow()); });
        presenter().beginSheet(&sheet, &inner, nullptr);
        seen.push_back(script->topWindow());
        presenter().endSheet(&sheet, 0);
        seen.push_back(script->topWindow());
        presenter().stopModal(1);
    });
    EXPECT_EQ(script->topWindow(), nullptr);
    presenter().runModal(&outer);
    EXPECT_EQ(seen, (std::vector<QWidget*>{&outer, &inner, &sheet, &sheet, &inner, &outer}));
    EXPECT_EQ(script->topWindow(), nullptr);
}

TEST(DeferredCalls, DropsCallsWhoseContextIsGone) {
    int ran = 0;
    {
        QWidget gone;
        DeferredCalls::performLater(&gone, [&] { ++ran; });
    }
    // This widget may get the address the first one had, so a call has to be tied to the object's
    // life and not to its address. runPending counts only the call that ran.
    QWidget kept;
    DeferredCalls::performLater(&kept, [&] { ++ran; });
    EXPECT_EQ(DeferredCalls::runPending(), 1);
    EXPECT_EQ(ran, 1);
}

// Left to the event loop: the calls run in the order they were queued, and
// one whose object went meanwhile never runs.
TEST(DeferredCalls, TheEventLoopRunsThemInOrderAndDropsThoseOfObjectsGone) {
    std::vector<std::string> order;
    auto gone = std::make_unique<QObject>();
    QObject kept;
    DeferredCalls::performLater(&kept, [&] { order.push_back("first"); });
    DeferredCalls::performLater(gone.get(), [&] { order.push_back("gone"); });
    DeferredCalls::performLater(nullptr, [&] {
        order.push_back("no context");
        // Queued while the calls are running, so it goes behind "last", which was already waiting.
        DeferredCalls::performLater(&kept, [&] { order.push_back("queued by a call"); });
    });
    DeferredCalls::performLater(&kept, [&] { order.push_back("last"); });
    gone.reset();
    // Four calls were queued and one lost its object; the count leaves that one out before any
    // event is processed.
    EXPECT_EQ(DeferredCalls::pendingCount(), 3);
    // The limit of ten passes makes calls that never run fail the test instead of hanging it.
    for (int i = 0; i < 10 && DeferredCalls::pendingCount() > 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "no context", "last", "queued by a call"}));
    EXPECT_EQ(DeferredCalls::pendingCount(), 0);
}

// Titles match without regard to case, as "nein" finds Nein. Failing a title, yes and ok mean the
// first button, no the second and cancel the last: with three buttons no gives 1 and cancel 2. An
// alert without buttons shows a lone OK, so no and cancel find nothing there.
TEST(Alert, ScriptAnswersNameButtonsByTitleOrByRole) {
    Alert twoButtons;
    twoButtons.buttons = {"Ja", "Nein"};
    Alert noButtons;
    Alert threeButtons;
    threeButtons.buttons = {"Ersetzen", "Behalten", "Abbrechen"};
    Alert titledLikeRoles;  // a title wins over the role of the same name
    titledLikeRoles.buttons = {"Cancel", "OK"};
    const struct {
        const Alert& alert;
        std::string answer;
        std::optional<size_t> index;
    } cases[] = {
        {twoButtons, "Nein", 1},           {twoButtons, "Yes", 0},          {twoButtons, "No", 1},
        {twoButtons, "Cancel", 1},         {twoButtons, "yes", 0},          {twoButtons, "OK", 0},
        {twoButtons, "maybe", std::nullopt}, {twoButtons, "nein", 1},
        {threeButtons, "no", 1},           {threeButtons, "cancel", 2},     {threeButtons, "ok", 0},
        {noButtons, "OK", 0},              {noButtons, "No", std::nullopt}, {noButtons, "cancel", std::nullopt},
        {titledLikeRoles, "OK", 1},        {titledLikeRoles, "Cancel", 0},  {titledLikeRoles, "cancel", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.alert.buttonNamed(c.answer), c.index) << c.answer;
    EXPECT_EQ(noButtons.shownButtons(), std::vector<std::string>{"OK"});
}

// A carriage return with a line feed is one break, while two carriage returns are two, so the pair
// has to be taken as a unit.
TEST(Alert, TextsForPeopleBreakLinesWithLineFeeds) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"a\rb", "a\nb"}, {"a\r\nb", "a\nb"}, {"a\r\r", "a\n\n"}, {"a\nb", "a\nb"}, {"", ""}, {"\r", "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(withLineBreaks(c.text), c.shown) << c.text;
}
