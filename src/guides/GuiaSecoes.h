#pragma once
// The pieces the 4.00 views of the SP/SADT and fee guides share, without widgets: an item read
// from a row, the top band, the operator's logo and the closing observation and log sections.
#include "GuiaVista.h"

namespace GuiaSecoes {

// The item `legenda` showing `coluna` of the row (no column or an empty row: an empty item).
GuiaVista::Item item(const QSqlRecord &r, const QString &legenda, const QString &coluna);
// The hint of the top band (an item without column).
QString dica(); // "Clique no campo para alterar seu valor."
// The view of the guide row (empty: no guide) with its TISS version and its top band ("pnlTopo":
// the guide's kind, how it is billed, its state and the hint).
GuiaVista::Vista inicio(const QSqlRecord &guia);
// "Dados de identificação da guia:" ("pnlIdentificacao") with the kind's items, the operator's logo last.
GuiaVista::Secao identificacao(const QSqlRecord &guia, QList<GuiaVista::Item> itens);
// "Dados do Beneficiário:" ("pnlBeneficiario"): name, social name, card number and, when asked,
// the card's validity.
GuiaVista::Secao beneficiario(const QSqlRecord &guia, bool validadeCarteira);
// The closing sections: "Observação/Justificativa:" and "Log de Alterações:" (memos).
QList<GuiaVista::Secao> observacaoELog(const QSqlRecord &guia);

} // namespace GuiaSecoes
