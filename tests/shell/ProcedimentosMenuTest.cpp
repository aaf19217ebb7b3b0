// The program body's wiring of the price-table forms: their menu items open their modal forms,
// and the operator registry's "Tabela de Procedimentos" finds the procedure registry with what
// it prepares.
#include "DatasetSql.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroProcedimentos.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ProcedimentosMenu, MenuItemsCreateTheirModalForms)
{
    registerForms();
    const struct
    {
        // The key in the form registry, and the object name the created form must carry.
        const char *item, *form;
    } casos[] = {{"abelasOperadoras1", "TTabelasOperadoras"},
                 {"ValorizaodeTabelas1", "TValorizaProcedimento"},
                 {"ReplicaodeTabelas1", "TReplicacaoTabelas"},
                 {"ReplicarTabelaMatrizparaFilial1", "TReplicaTableMatrizFilial"},
                 {"axasGasesAluguis1", "TcadTaxas"}};
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    for (const auto &c : casos) {
        const FormRegistry::Factory *factory = FormRegistry::find(QString::fromLatin1(c.item));
        ASSERT_NE(factory, nullptr) << c.item;
        // The preparation step is optional. Where there is one it runs before create(), the order
        // the test keeps for each form.
        if (factory->before)
            factory->before();
        // The test owns the form, and each one is destroyed before the next item's is created.
        std::unique_ptr<QWidget> form(factory->create());
        ASSERT_NE(qobject_cast<QDialog *>(form.get()), nullptr) << c.item;
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.form));
    }
    TestSession::logout();
}

TEST(ProcedimentosMenu, ProcedureTableIsPreparedForTheCurrentOperator)
{
    registerForms();
    TestDatabase::reset({QStringLiteral("cad_procedimentos"), QStringLiteral("cad_operadoras")});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    CatalogDataset *operadoras = DmClinica->dsCadOperadora;
    // Brings back the dataset's defined SQL before the parameters are set, as an earlier user of
    // this shared dataset may have changed it.
    DatasetSql::restoreDefinition(*operadoras);
    operadoras->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    operadoras->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
    operadoras->setParam(QStringLiteral("pOpStatus2"), QVariant());
    // "%" matches any name, so the two name filters leave the list to be narrowed by clinic and
    // status.
    operadoras->setParam(QStringLiteral("pOpNome"), QStringLiteral("%"));
    operadoras->setParam(QStringLiteral("pOpNomeFantasia"), QStringLiteral("%"));
    operadoras->open();
    // Besides finding the operator this leaves the cursor on it, and the preparation called below
    // works from that current row.
    ASSERT_TRUE(operadoras->locate(QStringLiteral("Op_ID"), 30002)); // Bem Estar Saúde, CBHPM

    const FormRegistry::Factory *factory = FormRegistry::find(QStringLiteral("TCadastroProcedimentos"));
    ASSERT_NE(factory, nullptr);
    factory->before();
    EXPECT_TRUE(DmClinica->dsTerminologias->isOpen());
    // The count belongs to the reset test data for this operator; adding procedures there means
    // changing it here.
    EXPECT_EQ(DmClinica->dsCadProcedimentos->recordCount(), 8); // with the two of the 3.x fee guide
    std::unique_ptr<QWidget> form(factory->create());
    // The unit's global pointer must refer to the form just created. It does not own it: once the
    // form is destroyed further down, the pointer reads null again.
    EXPECT_EQ(frmCadastroProcedimentos::CadastroProcedimentos.data(), form.get());
    ASSERT_NE(qobject_cast<TCadastroProcedimentos *>(form.get()), nullptr);
    EXPECT_EQ(static_cast<TCadastroProcedimentos *>(form.get())->CodigoTipoClasse, QStringLiteral("02"));
    form.reset();
    EXPECT_TRUE(frmCadastroProcedimentos::CadastroProcedimentos.isNull());
    TestSession::logout();
}

} // namespace
