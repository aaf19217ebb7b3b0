#pragma once
// The individual fee guide (GuTipoGuia "H") without widgets: its view by section as the fee editor
// shows it (sp_guiahonorario row and the first of its lines), and the copied-data refresh of a
// guide made without an appointment (version, ANS registry and patient name from the registers).
#include "GuiaConsultaRegras.h"
#include "GuiaVista.h"

namespace GuiaHonorario {

// Captions that appear in both contracted-party sections carry a trailing blank in the place-of-care
// section ("Dados do Contratado (Local):"), so that each item has a key of its own.
inline const QString kCodigoLocal = QStringLiteral("Cód Op ou CNPJ: ");
inline const QString kContratadoLocal = QStringLiteral("Contratado: ");
inline const QString kCnesLocal = QStringLiteral("Código CNES: ");
// The executant's items (the keys without blank).
inline const QString kCodigoExecutante = QStringLiteral("Cód Op ou CNPJ:");
inline const QString kContratadoExecutante = QStringLiteral("Contratado:");
inline const QString kCnesExecutante = QStringLiteral("Código CNES:");

// The key a rule gives to paint the line grid of page "Procedimentos" (it is not an item of the view).
inline const QString kGradeLinhas = QStringLiteral("GrProcedimentos");

// The objectNames of the section panels.
inline const QString kSecaoLocal = QStringLiteral("pnlContratadoLocal");
inline const QString kSecaoExecutante = QStringLiteral("pnlExecutante");

// The view of page "Cabeçalho" from the sp_guiahonorario row and the guide's first line (empty:
// the guide has no line). Versions 1 to 6 hide "Nome Social:"; 7 to 9 show it; any other value
// leaves it shown.
GuiaVista::Vista vista(const QSqlRecord &guia, const QSqlRecord &primeiraLinha);

// AtualizaDadosEstaticos of a guide without appointment: from the locked guide row, the operator
// row (Op_versaoTiss, Op_RegANS) and the patient row (Pac_Nome; an empty record: the patient is gone
// and the name is left as it is). Throws AppError with the version message when the operator row
// is missing or its version is not usable, and GuiaLarguras' message for a value longer than its
// column; nothing is changed then.
GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const QSqlRecord &guia, const QSqlRecord &operadora,
                                                               const QSqlRecord &paciente);

} // namespace GuiaHonorario
