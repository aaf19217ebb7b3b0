/*
 * Fills the test database with a known set of guides and gives the tests the keys to find them
 * again. monta must run first: it resets the tables and inserts operators and patients ahead of
 * the guides that point to them. cooperativa and semCooperativas then add or take away cooperative
 * registrations between searches. The constants repeat values typed as literals in monta's SQL, so
 * the two must be changed together.
 */
#pragma once
// A month (03/2024) of 3.x guides of one operator of the head office for the guide search: each
// billing state of the appointment guides and of the fee guides, requesters by the clinic's CNPJ,
// by the operator's code and by a cooperative's CNPJ holding a quote and a "%", appeal copies,
// a return visit, neighbouring months, another operator, another clinic's rows, and an
// appointment and a fee guide sharing one code.
#include "TestDatabase.h"

#include <QString>

namespace LocalizaGuiasFixture {

// The requester texts and guide keys below hang on this operator. A change here alone would leave
// the searches pointing at an operator without rows.
inline constexpr qint64 kOp = 97391;
inline constexpr qint64 kOutraOp = 97392;
// Guide 97302 holds '99887X' as requester: it starts with this code but is not equal to it, so a
// match by prefix finds it and a match by equality does not.
inline const QString kCodOP = QStringLiteral("99887");
// Serves twice: as the requester of most appointment guides and as the executing number expected
// for operator 97392, whose Op_CodOP is empty.
inline const QString kCnpjClinica = QStringLiteral("11222333000181");
// Holds a quote and a LIKE wildcard, so it must be bound and escaped to be matched as text. Guide
// 97306 has 12'%99, which starts with it; guide 97307 has 12X99, which does not.
inline const QString kCoop = QStringLiteral("12'%");

inline void monta()
{
    // The rows below carry fixed keys, so what an earlier test left has to go first.
    // cad_cooperativa is in the list because cooperativa adds to it.
    TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.guia_honorario",
                         "vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente",
                         "vestrel35_clientes.cad_cooperativa"});
    // Con_LiberaLote comes as NULL, '', 'N' and 'L', and the lot as NULL, 0 and 5. The appeal
    // copies are appointment 97308, by Con_Status 'G', and fee guide 97304, by Con_Tipo 'G'.
    // 2024-02-29 and 2024-04-01 lie one day outside the month on either side. Key 97301 exists in
    // both guide tables.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
        "Op_Particular, Op_CodOP) VALUES "
        "(1, 97391, '2024-01-01', 'Localiza Um S.A.', 'Localiza Um', 'A', 'N', '99887'), "
        "(1, 97392, '2024-01-01', 'Localiza Dois S.A.', 'Localiza Dois', 'A', 'N', ''); "
        "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) VALUES "
        "(1, 97301, '2024-01-01', 'Ana Localiza', 'A'), (1, 97302, '2024-01-01', 'Bia 10%_Localiza', 'A'), "
        "(1, 97303, '2024-01-01', 'Bia 10X Localiza', 'A'), (1, 97304, '2024-01-01', 'Caio Localiza', 'A'); "
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
        "Con_Status, Con_Tipo, Con_Origem, Con_LiberaLote, ID_Lote, Con_ContratSolOpCNPJ, Pac_Codigo, Op_ID, "
        "Con_NumGuia, Con_TotalGeral) VALUES "
        "(1, 97301, '2024-03-05', '08:00', '2024-03-05 08:00', 32001, 'R', 'N', 'C', NULL, NULL, '11222333000181', 97301, 97391, 'G1', 0.10), "
        "(1, 97302, '2024-03-06', '08:00', '2024-03-06 08:00', 32001, 'R', 'N', 'E', '', 0, '99887X', 97302, 97391, 'G2', 20), "
        "(1, 97303, '2024-03-07', '08:00', '2024-03-07 08:00', 32001, 'R', 'N', 'C', 'N', NULL, '11222333000181', 97303, 97391, 'G3', 30), "
        "(1, 97304, '2024-03-08', '08:00', '2024-03-08 08:00', 32001, 'R', 'N', 'C', 'L', 0, '11222333000181', 97304, 97391, 'G4', 40), "
        "(1, 97305, '2024-03-09', '08:00', '2024-03-09 08:00', 32001, 'R', 'N', 'E', 'L', 5, '11222333000181', 97304, 97391, 'G5', 50), "
        "(1, 97306, '2024-03-10', '08:00', '2024-03-10 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '12''%99', 97304, 97391, 'G6', 60), "
        "(1, 97307, '2024-03-11', '08:00', '2024-03-11 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '12X99', 97304, 97391, 'G7', 70), "
        "(1, 97308, '2024-03-12', '08:00', '2024-03-12 08:00', 32001, 'G', 'N', 'C', 'N', NULL, '11222333000181', 97302, 97391, 'G8', 80), "
        "(1, 97309, '2024-03-13', '08:00', '2024-03-13 08:00', 32001, 'R', 'R', 'C', 'L', NULL, '11222333000181', 97304, 97391, 'G9', 90), "
        "(1, 97310, '2024-04-01', '08:00', '2024-04-01 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '11222333000181', 97304, 97391, 'G10', 1), "
        "(1, 97311, '2024-02-29', '08:00', '2024-02-29 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '11222333000181', 97304, 97391, 'G11', 1), "
        "(1, 97312, '2024-03-14', '08:00', '2024-03-14 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '11222333000181', 97304, 97392, 'G12', 1), "
        "(1, 97314, '2024-03-15', '08:00', '2024-03-15 08:00', 32001, 'R', 'N', 'X', 'N', NULL, '11222333000181', 97304, 97392, 'G14', 5), "
        "(2, 97313, '2024-03-15', '08:00', '2024-03-15 08:00', 32001, 'R', 'N', 'C', 'L', NULL, '11222333000181', 97302, 97391, 'G13', 1); "
        "INSERT INTO vestrel35_clientes.guia_honorario (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, "
        "Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, "
        "Hon_ContratadoExecutante, Hon_DataInicioFat, Hon_DataFinalFat, Med_ID, Hon_TotalGuia, Hon_DataEmissao, "
        "Hon_LiberaLote, Hon_Lote, Con_Tipo) VALUES "
        "(97301, 1, 97301, 97391, 'M', 'H1', 'S', '1', 'Hosp', '1', 'Cli', '2024-03-05', '2024-03-05', 32001, 0.20, '2024-03-05', 'N', NULL, 'N'), "
        "(97302, 1, 97303, 97391, 'M', 'H2', 'S', '1', 'Hosp', '1', 'Cli', '2024-03-20', '2024-03-20', 32001, 200, '2024-03-20', 'L', 0, 'N'), "
        "(97303, 1, 97304, 97391, 'M', 'H3', 'S', '1', 'Hosp', '1', 'Cli', '2024-03-21', '2024-03-21', 32001, 300, '2024-03-21', 'L', 5, 'N'), "
        "(97304, 1, 97302, 97391, 'M', 'H4', 'S', '1', 'Hosp', '1', 'Cli', '2024-03-22', '2024-03-22', 32001, 400, '2024-03-22', 'N', NULL, 'G'), "
        "(97305, 2, 97302, 97391, 'M', 'H5', 'S', '1', 'Hosp', '1', 'Cli', '2024-03-22', '2024-03-22', 32001, 1, '2024-03-22', 'L', NULL, 'G'), "
        "(97306, 1, 97304, 97391, 'M', 'H6', 'S', '1', 'Hosp', '1', 'Cli', '2024-05-01', '2024-05-01', 32001, 1, '2024-05-01', 'L', NULL, 'N')"));
}

// Registers an active cooperative for clinic 1. The CNPJ is bound, so kCoop's quote needs no
// doubling here, unlike in monta's literal SQL.
inline void cooperativa(const QString &cnpj)
{
    TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.cad_cooperativa (Cli_ID, cop_Nome, cop_CNPJ, "
                                      "cop_DataInclui, cop_Status) VALUES (1, ?, ?, '2024-01-01', 'A')"),
                       {QString(QStringLiteral("Coop ") + cnpj), cnpj});
}

// Deletes without a WHERE clause, so the registrations of every clinic go, not just those
// cooperativa added.
inline void semCooperativas()
{
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.cad_cooperativa"));
}

} // namespace LocalizaGuiasFixture
