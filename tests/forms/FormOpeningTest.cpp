// Opening forms: a modal form is run through the dialog service and deleted by its opener; a
// tabbed form gets one page of its own, found again by name.
#include "FormDriver.h"
#include "FormOpening.h"
#include "ScriptedDialogs.h"
#include "platform/AppError.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A small modal form: a code typed and confirmed.
class TPesquisa : public QDialog
{
public:
    QLineEdit *editCodigo = new QLineEdit(this);
    QPushButton *btnOk = new QPushButton(QStringLiteral("OK"), this);

    explicit TPesquisa(QWidget *parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("TPesquisa"));
        editCodigo->setObjectName(QStringLiteral("editCodigo"));
        btnOk->setObjectName(QStringLiteral("btnOk"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(editCodigo);
        layout->addWidget(btnOk);
        connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    }
};

TEST(FormOpening, ModalFormIsAnsweredByNameReadAndDeleted)
{
    ScriptedDialogs dialogs;
    dialogs.onModal(QStringLiteral("TPesquisa"), [](QWidget *w) {
        FormDriver drive(w);
        drive.type(QStringLiteral("editCodigo"), QStringLiteral("1234"));
        drive.click(QStringLiteral("btnOk"));
    });
    QPointer<TPesquisa> form = new TPesquisa;
    QString codigo;
    const int result = Forms::execModal(form.data(), [&](TPesquisa &f, int r) {
        if (r == QDialog::Accepted)
            codigo = f.editCodigo->text();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(codigo, "1234") << "read before the form went";
    EXPECT_TRUE(form.isNull()) << "the opener deleted the form";

    // Cancelled, or failing inside its run: the form is deleted all the same.
    dialogs.onModal(QStringLiteral("TPesquisa"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    form = new TPesquisa;
    EXPECT_EQ(Forms::execModal(form.data()), QDialog::Rejected);
    EXPECT_TRUE(form.isNull());

    dialogs.onModal(QStringLiteral("TPesquisa"), [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    form = new TPesquisa;
    EXPECT_THROW(Forms::execModal(form.data(), [](TPesquisa &, int) { throw AppError(QStringLiteral("falhou")); }),
                 AppError);
    EXPECT_TRUE(form.isNull());
}

// A form made for a page, with a global pointer as the program's forms have.
class TCadastro : public QWidget
{
public:
    explicit TCadastro(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("TCadastro")); }
};
QPointer<TCadastro> frmCadastro;

TEST(FormOpening, TabbedFormHasOnePageFoundAgainByName)
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Início"));
    tabs.show();
    int created = 0;
    const auto create = [&created](QWidget *panel) {
        ++created;
        frmCadastro = new TCadastro(panel);
        return frmCadastro.data();
    };
    const Forms::TabPage page{QStringLiteral("TMedico"), QStringLiteral("Médico       "), QStringLiteral("PMedico"), {}, {}};

    QWidget *form = Forms::openInTab(&tabs, page, create);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(tabs.count(), 2);
    QWidget *sheet = tabs.currentWidget();
    EXPECT_EQ(sheet->objectName(), "TMedico");
    EXPECT_EQ(tabs.tabText(1), "Médico       ");
    EXPECT_EQ(Forms::panelOf(sheet)->objectName(), "PMedico");
    EXPECT_EQ(Forms::formOf(sheet), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isWindow());

    // Opening it again brings the page forward and makes nothing.
    tabs.setCurrentIndex(0);
    EXPECT_EQ(Forms::openInTab(&tabs, page, create), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.currentWidget(), sheet);

    // A name not open leaves the current page as it is.
    tabs.setCurrentIndex(0);
    EXPECT_FALSE(Forms::activateTab(&tabs, QStringLiteral("TFilial")));
    EXPECT_EQ(tabs.currentIndex(), 0);

    // Closing the page takes the panel and the form with it.
    EXPECT_TRUE(Forms::closeTab(&tabs, QStringLiteral("TMedico")));
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_TRUE(frmCadastro.isNull());
}

TEST(FormOpening, FailedFormLeavesNoPageAndLogoutClosesAllButTheFirst)
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Início"));
    EXPECT_THROW(Forms::openInTab(&tabs, {QStringLiteral("TOperadora"), QStringLiteral("Convênio"), QStringLiteral("POperadora"), {}, {}},
                                  [](QWidget *) -> QWidget * { throw AppError(QStringLiteral("sem conexão")); }),
                 AppError);
    EXPECT_EQ(tabs.count(), 1) << "no empty page left behind";

    QList<QPointer<QWidget>> forms;
    for (const QString &name : {QStringLiteral("TAgenda"), QStringLiteral("TFilial"), QStringLiteral("TFornecedor")})
        forms << Forms::openInTab(&tabs, {name, name, QLatin1Char('P') + name.mid(1), {}, {}},
                                  [](QWidget *panel) { return new QWidget(panel); });
    ASSERT_EQ(tabs.count(), 4);
    Forms::closeTabsAfterFirst(&tabs);
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.currentIndex(), 0);
    for (const QPointer<QWidget> &f : forms)
        EXPECT_TRUE(f.isNull());
}

} // namespace
