/*
 * Loads one known set of clinic data into the test database and puts a guide in the state a test
 * needs. carrega() resets three guide tables and runs the script built by sql(); linha() then adds
 * lines to a guide by key, and EditorTeste opens those lines and hands them to the procedures
 * dialog as an editor would. Constants, script rows and helpers share the same numeric keys, so a
 * key changed in one place must change in the others. Call carrega() first, since the guides that
 * the lines belong to come from it.
 */
#pragma once
// Fixture of the procedure line and other-expense tests (keys 968000-968999, used by no demo
// file): an operator that bills a repeated exam's UCO at 70 % ("X") without a surgeon
// percentage, its price table (an exam with film and UCO, a procedure with a two-character
// porte, literal "_" and "%" codes, 19 + 1 codes sharing a prefix), doctors (a CPF with dots,
// a 71-character name), its expense registry of every kind, SP/SADT guides of the head office
// (two open, one in a lot) and one of the branch.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace LinhasGuiaFixture {

// 968001 is at once an operator, a guide, a doctor and a procedure, each in its own table, so the
// constant's name and not its value tells which key is meant.
inline constexpr qint64 kOperadora = 968001;
// Belongs to clinic 2, as kGuiaFilial does, while the other operator and guides named here are in
// clinic 1.
inline constexpr qint64 kOperadoraFilial = 968002;
inline constexpr qint64 kGuiaC = 968001;    // clinic-side editor's guide
inline constexpr qint64 kGuiaP = 968002;    // billing-side editor's guide
inline constexpr qint64 kGuiaLote = 968003; // in a lot
inline constexpr qint64 kGuiaFilial = 968004;
inline constexpr qint64 kMedico = 968001; // CPF "123.456.789-09"
inline constexpr qint64 kMedicoLongo = 968002;
// Stored with a NULL Med_CPF, so a test can propose a doctor who has no document on record.
inline constexpr qint64 kMedicoSemCPF = 968003;
inline const QString kNomeLongo = QStringLiteral("Dr. ") + QString(67, QLatin1Char('M')); // 71 characters

// Prices can be checked by hand: 40805018 is 25 + 12.4 of film + 8.8 of UCO = 46.2. The branch
// repeats that code at 99, and expense 968T01 at 99 against 45, so a lookup in the wrong operator
// or clinic shows in the value. Codes 10_501 and 10%502 each have a twin, 10A501 and 10B502, that
// an unescaped LIKE pattern would match as well.
inline QString sql()
{
    QString procedimentos;
    // Builds keys 968101 to 968119 with codes 9991001 to 9991019, padded to two digits so that
    // text order equals number order. Each row starts with a comma because it follows the last
    // fixed row. With 9992001 from the fixed rows, prefix 999 matches 20 of the fixture's codes
    // and 99910 matches 19.
    for (int i = 1; i <= 19; ++i)
        procedimentos +=
            QStringLiteral(",\n (%1, 968001, '99910%2', 'Exame em série %2', '2026-01-02', '0', '0', '0', 10, 0, "
                           "NULL, NULL, 0, 10, '22')")
                .arg(968100 + i)
                .arg(i, 2, 10, QLatin1Char('0'));
    // The pieces are joined with + because arg() would read the %50 in code 10%502 as a place
    // marker. Registry rows end in ON DUPLICATE KEY UPDATE, so a second run brings the listed
    // columns back to these values and leaves the unlisted ones as they were. The guides are plain
    // inserts and need their table reset first.
    return QStringLiteral(R"SQL(
INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, Op_Particular, Op_versaoTiss,
   Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao)
VALUES
  (1, 968001, '2026-01-02', 'Operadora das Linhas', 'Linhas Saúde', 'A', 'N', '4.01.00', 0, 30, 20, 20, 10, 10, 0, 'X', '01'),
  (2, 968002, '2026-01-02', 'Operadora da Filial', 'Filial Saúde', 'A', 'N', '4.01.00', 100, 30, 20, 20, 10, 10, 0, NULL, '01')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Op_Cirurgiao = VALUES(Op_Cirurgiao), Op_1Auxlilio = VALUES(Op_1Auxlilio),
  Op_UCO = VALUES(Op_UCO);

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme,
   pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS)
VALUES
 (968001, 968001, '40805018', 'RX - Tórax PA e perfil', '2026-01-02', '0', '0', '0', 25, 12.4, 2, 100, 8.8, 46.2, '22'),
 (968002, 968001, '31009174', 'Herniorrafia inguinal unilateral', '2026-01-02', '10', '3', '1', 520, 0, 4, 100, 18.5, 538.5, '22'),
 (968003, 968001, '10_501', 'Código com sublinhado', '2026-01-02', '0', '0', '0', 50, 0, NULL, NULL, 0, 50, '00'),
 (968004, 968001, '10A501', 'Código com letra', '2026-01-02', '0', '0', '0', 50, 0, NULL, NULL, 0, 50, '00'),
 (968005, 968001, '10%502', 'Código com por cento', '2026-01-02', '0', '0', '0', 50, 0, NULL, NULL, 0, 50, '00'),
 (968006, 968001, '10B502', 'Outro código com letra', '2026-01-02', '0', '0', '0', 50, 0, NULL, NULL, 0, 50, '00'),
 (968120, 968001, '9992001', 'Exame fora da série', '2026-01-02', '0', '0', '0', 10, 0, NULL, NULL, 0, 10, '22'),
 (968201, 968002, '40805018', 'RX da filial', '2026-01-02', '0', '0', '0', 99, 0, NULL, NULL, 0, 99, '22'))SQL")
           + procedimentos + QStringLiteral(R"SQL(
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_PorteSala = VALUES(Pro_PorteSala), Pro_VrMedico = VALUES(Pro_VrMedico), Pro_VrFilme = VALUES(Pro_VrFilme),
  pro_UcoValor = VALUES(pro_UcoValor), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF,
   Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo)
VALUES
 (1, 968001, '2026-01-02', 'Dra. Lívia Linhas', 'x', 'N/P', 'A', '123.456.789-09', '968001', 'SP', '06', 'CRM',
  'CRM968001', '', '225125'),
 (1, 968002, '2026-01-02', ')SQL")
           + kNomeLongo + QStringLiteral(R"SQL(', 'x', 'N/P', 'A', '98765432100', '968002', 'RJ', '06', 'CRM',
  'CRM968002', '', '225120'),
 (1, 968003, '2026-01-02', 'Dr. Sem Documento', 'x', 'N/P', 'A', NULL, '968003', 'MG', '06', 'CRM',
  'CRM968003', '', '225125')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_Nome = VALUES(Med_Nome), Med_Status = VALUES(Med_Status),
  Med_CPF = VALUES(Med_CPF);

INSERT INTO vestrel35_clientes.taxasmatmed_convenio
  (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, tax_dataCadastro, undCodigo, tax_status, tax_tipo, tax_VrUnit,
   Pro_TabelaTISS)
VALUES
 (968001, 1, 968001, '968G01', 'Oxigênio do teste', '2026-01-02', '019', 'A', 'G', 12.5, '18'),
 (968002, 1, 968001, '968T01', 'Taxa de sala do teste', '2026-01-02', '036', 'A', 'T', 45, '18'),
 (968003, 1, 968001, '968A01', 'Aluguel de monitor do teste', '2026-01-02', '036', 'A', 'A', 60, '00'),
 (968004, 1, 968001, '968D01', 'Diária do teste', '2026-01-02', '036', 'A', 'D', 350, '18'),
 (968005, 1, 968001, '968T02', 'Taxa sem unidade', '2026-01-02', '999', 'A', 'T', 10, '18'),
 (968006, 1, 968001, '968T03', 'Taxa removida', '2026-01-02', '036', 'E', 'T', 10, '18'),
 (968007, 2, 968002, '968T01', 'Taxa da filial', '2026-01-02', '036', 'A', 'T', 99, '18')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), op_ID = VALUES(op_ID), tax_codigo = VALUES(tax_codigo),
  tax_descricao = VALUES(tax_descricao), undCodigo = VALUES(undCodigo), tax_status = VALUES(tax_status),
  tax_tipo = VALUES(tax_tipo), tax_VrUnit = VALUES(tax_VrUnit);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS,
   CodigoLote, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora,
   NomeContratadoExecutante)
VALUES
 (968001, 1, '2026-03-10 09:00', -1, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 9, NULL, 35001, 968001, 968001,
  '0000968001', 'Paciente Um', 'N', '100234', 'Clínica'),
 (968002, 1, '2026-03-11 09:00', -1, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 9, NULL, 35001, 968001, 968001,
  '0000968002', 'Paciente Um', 'N', '100234', 'Clínica'),
 (968003, 1, '2026-03-12 09:00', -1, 'O', 'S', 'Gerou a guia.\r\n', 'F', 'V', 'S', 9, 7, 35001, 968001, 968001,
  '0000968003', 'Paciente Um', 'N', '100234', 'Clínica'),
 (968004, 2, '2026-03-12 09:00', -1, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 9, NULL, 35001, 968002, 968001,
  '0000968004', 'Paciente Dois', 'N', '100234', 'Filial');
)SQL");
}

inline void carrega()
{
    // Must come before the script, whose guide inserts have no duplicate clause. It also undoes
    // the lines and expenses an earlier test wrote.
    TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                         "vestrel35_guias.consulta_outrasdespesas"});
    TestDatabase::execAsRoot(sql());
}

// A line written straight into the table (fixture only).
inline void linha(qint64 guId, const QString &codigo, int qtde, const QString &cpf = {}, const QString &repasse = {})
{
    // Both quantities take the same %3, while VrTotal stays 10 whatever the quantity. An empty cpf
    // or repasse is passed as a null QVariant and not as empty text. A code such as 10%502 passes
    // through intact, because arg() fills the lowest numbers first and %50 is above %5.
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                       "(GuiID, TipoItem, CodigoProcedimento, Descricao, QtdeSol, Qtde, "
                       "CodigoOpCPF, PRepasseF, VrUnit, VrTotal) "
                       "VALUES (%1, 'P', %2, 'Linha do teste', %3, %3, %4, %5, 10, 10)")
            .arg(guId)
            .arg(TestDatabase::literal(codigo))
            .arg(qtde)
            .arg(TestDatabase::literal(cpf.isEmpty() ? QVariant() : cpf),
                 TestDatabase::literal(repasse.isEmpty() ? QVariant() : repasse)));
}

// An editor of the tests: the guide's lines as an editor holds them, and the dialog's opening
// on them.
class EditorTeste
{
public:
    // The default date is the day of kGuiaC; kGuiaP is dated one day later, so pass its date when
    // the day matters.
    explicit EditorTeste(qint64 guId, QDate data = QDate(2026, 3, 10), qint64 lote = 0)
        : m_guId(guId), m_data(data), m_lote(lote)
    {
        m_linhas.setConnection(DmClinica->UniConnectionCliente);
        DatasetSql::setSql(m_linhas, frmIncluiProcedimentosSADTv400::kSqlExecutados);
        // The parameter has to be set before open(), which runs once here; write the guide's lines
        // before building the object.
        m_linhas.setParam("pGuiID", guId);
        m_linhas.open();
    }
    frmIncluiProcedimentosSADTv400::Abertura abertura(const QString &origem, qint64 medId, qint64 opId)
    {
        // Passes the address of m_linhas, so this object must outlive the dialog opened with the
        // result.
        return {origem, medId, opId, &m_linhas, m_guId, m_data, m_lote};
    }

    Dataset m_linhas;
    qint64 m_guId;
    QDate m_data;
    qint64 m_lote;
};

} // namespace LinhasGuiaFixture
