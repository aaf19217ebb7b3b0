#pragma once
// A column's name as a user writes it, for the messages that name a field which no form labels
// and no dataset captions (a text too long, a value a field cannot hold, a required value left
// empty). Every column a form posts has its name in the reviewed table (LegendaColunaRevisada.cpp,
// revisada()); any other column's comes from one derivation, with a small table of accented
// words, a few abbreviations written out and a few whole names:
//
//   LegendaColuna::deColuna("Pac_Endereco")        // "Endereço"
//   LegendaColuna::deColuna("Con_TipoAtendimento") // "Tipo de atendimento"
//   LegendaColuna::deColuna("pacNaoEnviaEmail")    // "Paciente não envia e-mail"
#include <QString>
#include <QStringList>

namespace LegendaColuna {

// The table's prefix dropped ("Pac_", "pac"), words split at capitals, digits and underscores,
// in sentence case: an acronym keeps its capitals ("Med_CRMUF": "CRM UF"), every other word is
// written out with its accents ("Descricao": "descrição", "Vr": "valor", "Qtde": "quantidade",
// "Email": "e-mail"), "de" after "tipo" and after "data" before an action ("Tipo de guia", "Data
// de alteração"). A few names have their own caption ("Med_TipoProntuario": "Tipo de
// prontuário").
QString deColuna(const QString &coluna);

// The name a person chose for a column that a form posts ("pac_voltarWhats": "Voltar pelo
// WhatsApp"), from the one reviewed table of such names; empty for a column it lacks. deColuna
// gives it first. A form's label or a dataset's caption names the field before either.
QString revisada(const QString &coluna);

// The words of `legenda` written without the accent a word of the table takes ("Endereco",
// "Situacao", "nao"), in the order they come; empty when it has none. The table holds no word
// that is also a word without accents ("pais", "e").
QStringList palavrasSemAcento(const QString &legenda);

} // namespace LegendaColuna
