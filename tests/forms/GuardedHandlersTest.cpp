// Handlers that throw: the error box shows the message, and Qt's own code behind the signal
// finishes as if nothing had happened.
#include "Dialogs.h"
#include "FormDriver.h"
#include "Guarded.h"
#include "ScriptedDialogs.h"
#include "VestrelApplication.h"
#include "platform/AppError.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A list of four rows whose row-change handler fails on the third row.
struct ListForm : QWidget
{
    QTableView *grid = new QTableView(this);
    QStandardItemModel model{4, 2};
    QList<int> rowsSeen;

    ListForm()
    {
        grid->setObjectName(QStringLiteral("grid"));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                model.setItem(r, c, new QStandardItem(QStringLiteral("%1.%2").arg(r).arg(c)));
        grid->setModel(&model);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        (new QVBoxLayout(this))->addWidget(grid);
        resize(300, 200);
    }

    // The rows the view shows selected, and its current row: a consistent view has them agree.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &i : grid->selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    }
    int currentRow() const { return grid->selectionModel()->currentIndex().row(); }
};

TEST(GuardedHandlers, ThrowFromARowChangeDuringAClickLeavesTheViewConsistent)
{
    ListForm form;
    Forms::connectHandler(form.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &form,
                          [&form](const QModelIndex &current) {
                              form.rowsSeen << current.row();
                              if (current.row() == 2)
                                  throw AppError(QStringLiteral("Não foi possível ler o paciente."));
                          });
    form.show();
    FormDriver drive(&form);
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("Não foi possível ler o paciente."));

    drive.pickRow(QStringLiteral("grid"), 1);
    drive.pickRow(QStringLiteral("grid"), 2);

    EXPECT_EQ(form.rowsSeen, (QList<int>{1, 2}));
    EXPECT_EQ(form.currentRow(), 2);
    EXPECT_EQ(form.selectedRows(), QList<int>{2}) << "the clicked row is current and selected";

    // The view goes on working: the next click moves both together.
    drive.pickRow(QStringLiteral("grid"), 3);
    EXPECT_EQ(form.currentRow(), 3);
    EXPECT_EQ(form.selectedRows(), QList<int>{3});
}

// Whatever is thrown, its text reaches the default error box and the slot returns normally.
TEST(GuardedHandlers, EveryKindOfErrorIsShown)
{
    const struct {
        const char *name;
        std::function<void()> fail;
        QString shown;
    } cases[] = {
        {"program error", [] { throw EDatabaseError(QStringLiteral("Tabela travada"), 1205); }, QStringLiteral("Tabela travada")},
        {"standard error", [] { throw std::runtime_error("falha de leitura"); }, QStringLiteral("falha de leitura")},
        {"anything else", [] { throw 42; }, VestrelApplication::unknownErrorText()},
        {"blank message", [] { throw AppError(QStringLiteral("  ")); }, VestrelApplication::unknownErrorText()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton button;
        bool after = false;
        Forms::connectHandler(&button, &QPushButton::clicked, &button, c.fail);
        QObject::connect(&button, &QPushButton::clicked, &button, [&after] { after = true; });
        ScriptedDialogs dialogs;
        dialogs.acceptError(c.shown).times(2);
        button.click();
        EXPECT_TRUE(after) << "the handlers after the failing one still run";
        EXPECT_FALSE(Forms::guarded(c.fail));
        ASSERT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 2);
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Error)->text, c.shown);
    }
    EXPECT_TRUE(Forms::guarded([] {}));
}

// One failure, one box: a clean-up that fails on the way of an error (a list read again after a
// failed save, said so at its call with guardedCleanup) goes to the log, and the error the user
// reads is the one on its way; an error the user was told of already, by a message of its own,
// shows no second box.
TEST(GuardedHandlers, OneFailureShowsOneBox)
{
    const struct
    {
        const char *name;
        std::function<void()> fail;
        int boxes;
    } cases[] = {
        {"a failed clean-up, then the error rethrown",
         [] {
             try {
                 throw EDatabaseError(QStringLiteral("Não foi possível gravar."), 2002);
             } catch (...) {
                 EXPECT_FALSE(Forms::guardedCleanup(
                     [] { throw EDatabaseError(QStringLiteral("A lista não foi lida."), 2002); }));
                 throw;
             }
         },
         1},
        {"a failed clean-up, then the form's own message",
         [] {
             try {
                 throw EDatabaseError(QStringLiteral("Não foi possível gravar."), 2002);
             } catch (const EDatabaseError &e) {
                 Forms::guardedCleanup([] { throw std::runtime_error("the list"); });
                 Dialogs::showError(e.message());
             }
         },
         1},
        {"an error the user was told of",
         [] {
             EDatabaseError told(QStringLiteral("Não foi possível gravar."), 2002);
             told.setUserWasTold();
             throw told;
         },
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton button;
        Forms::connectHandler(&button, &QPushButton::clicked, &button, c.fail);
        ScriptedDialogs dialogs;
        if (c.boxes)
            dialogs.acceptError(QStringLiteral("Não foi possível gravar."));
        button.click();
        EXPECT_EQ(dialogs.shown().size(), c.boxes);
    }
    // a clean-up that runs to its end says so, and shows nothing
    ScriptedDialogs dialogs;
    EXPECT_TRUE(Forms::guardedCleanup([] {}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Plain guarded shows its failure wherever it runs: inside a catch block, and in a handler that the
// nested loop of a box opened while an error is handled runs (the user clicks on in the box).
TEST(GuardedHandlers, APlainGuardedShowsItsFailureInsideACatchBlock)
{
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("A agenda não foi lida."));
    try {
        throw EDatabaseError(QStringLiteral("Não foi possível gravar."), 2002);
    } catch (...) {
        EXPECT_FALSE(Forms::guarded([] { throw EDatabaseError(QStringLiteral("A agenda não foi lida."), 2002); }));
    }
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 1);

    // a box of the catch block, whose button's handler fails while the box is open
    QDialog caixa;
    caixa.setObjectName(QStringLiteral("CaixaDoErro"));
    auto *botao = new QPushButton(QStringLiteral("Ver agenda"), &caixa);
    botao->setObjectName(QStringLiteral("btnVerAgenda"));
    Forms::connectHandler(botao, &QPushButton::clicked, &caixa,
                          [] { throw EDatabaseError(QStringLiteral("A agenda não foi aberta."), 2002); });
    dialogs.onModal(QStringLiteral("CaixaDoErro"), [](QWidget *w) {
        FormDriver::click(w->findChild<QPushButton *>(QStringLiteral("btnVerAgenda")));
        static_cast<QDialog *>(w)->accept();
    });
    dialogs.acceptError(QStringLiteral("A agenda não foi aberta."));
    try {
        throw EDatabaseError(QStringLiteral("Não foi possível gravar."), 2002);
    } catch (...) {
        Dialogs::execModal(&caixa);
    }
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 2);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Error)->text, QStringLiteral("A agenda não foi aberta."));
}

// A handler may take fewer arguments than the signal gives, or be a member of the context;
// the connection goes with the context.
TEST(GuardedHandlers, HandlersTakeWhatTheyNeedAndGoWithTheirContext)
{
    struct Receiver : QObject
    {
        QList<int> rows;
        void onRow(const QModelIndex &current) { rows << current.row(); }
    };
    QStandardItemModel model(3, 1);
    QItemSelectionModel selection(&model);
    auto receiver = std::make_unique<Receiver>();
    int calls = 0;
    Forms::connectHandler(&selection, &QItemSelectionModel::currentRowChanged, receiver.get(), &Receiver::onRow);
    Forms::connectHandler(&selection, &QItemSelectionModel::currentRowChanged, receiver.get(), [&calls] { ++calls; });

    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    selection.setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(receiver->rows, (QList<int>{1, 2}));
    EXPECT_EQ(calls, 2);

    receiver.reset();
    selection.setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(calls, 2) << "a handler whose context went is not called";
}

} // namespace
