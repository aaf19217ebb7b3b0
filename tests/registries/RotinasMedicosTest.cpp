// The database side of the doctors' registries: reference lists every database holds and the
// routines the forms call, checked directly.
#include <gtest/gtest.h>

#include "MedicosTestSupport.h"
#include "TestDatabase.h"

using namespace MedicosTeste;

namespace {

class RotinasMedicos : public ::testing::Test
{
protected:
    void SetUp() override { TestDatabase::reset({"cad_medicos"}); }
};

TEST_F(RotinasMedicos, ReferenceListsOfSpecialtiesAndCouncils)
{
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.tiss_cbo")), 169);
    const struct {
        const char *codigo;
        const char *titulo;
    } cbo[] = {
        {"225125", "Médico clínico"},
        {"225121", "Médico oncologista clínico"}, // named twice in the list: the later title
        {"221205", "Biomédico"},
        {"225260", "Médico neurocirurgião"},      // blanks of the list reduced
        {"999999", "CBO-S desconhecido ou não informado pelo solicitante"},
    };
    for (const auto &c : cbo)
        EXPECT_EQ(valor(QStringLiteral("SELECT Cbo_Descricao FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Codigo='%1'")
                            .arg(QLatin1String(c.codigo)))
                      .toString(),
                  QString::fromUtf8(c.titulo))
            << c.codigo;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Versao<>'4.01.00'")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(con_codigo ORDER BY con_codigo) "
                                   "FROM vestrel35_clientes.cad_conselho"))
                  .toString(),
              QStringLiteral("01,02,03,04,05,06,07,08,09,10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT con_descricao FROM vestrel35_clientes.cad_conselho WHERE con_codigo='06'"))
                  .toString(),
              QStringLiteral("Conselho Regional de Medicina"));
}

TEST_F(RotinasMedicos, EmailOwnerAmongTheClinicsDoctors)
{
    // Two other doctors of the head office share an address: it still answers, with one name.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.cad_medicos SET Med_Mail='comum@saolucas.example' WHERE Med_ID IN (32002, 32003)"));
    const struct {
        const char *chamada;
        const char *resposta;
    } cases[] = {
        {"1, NULL, 'marina.lopes@saolucas.example'", "Dra. Marina Lopes"},
        {"1, NULL, ' MARINA.Lopes@SaoLucas.example '", "Dra. Marina Lopes"}, // case and blanks ignored
        {"1, 32001, 'marina.lopes@saolucas.example'", "False"},              // her own
        {"1, NULL, 'comum@saolucas.example'", "Dr. Paulo Henrique Souza"},  // inactive and removed share it
        {"1, 32002, 'comum@saolucas.example'", "Dra. Beatriz Campos"},
        {"1, NULL, 'N/P'", "False"},                                          // requesting doctors do not count
        {"1, NULL, 'NAO DISPONIVEL'", "False"},                               // nor groups
        {"1, NULL, 'luisa.martins@saolucas.example'", "False"},              // the branch's doctor
        {"2, NULL, 'luisa.martins@saolucas.example'", "Dra. Luísa Martins"},
        {"1, NULL, 'ninguem@saolucas.example'", "False"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valor(QStringLiteral("SELECT verifica_email_medico(%1)").arg(QString::fromUtf8(c.chamada))).toString(),
                  QString::fromUtf8(c.resposta))
            << c.chamada;
}

} // namespace
