#pragma once
// The guide editors' side of the guide rules: the rules (GuiaAlteracao, LinhasSADT, ModelosSADT)
// return outcomes and show nothing; these functions ask the questions, apply the rule and show
// its refusal or message through the dialog service.
//
//   if (!GuiaAlteracao::aplicaNaTela(alvo(), calculo, titulo)) return;
#include "GuiaAlteracao.h"
#include "LinhasSADT.h"
#include "ModelosSADT.h"

namespace GuiaAlteracao {

// An information box (the error icon with `erro`) under the guides' caption.
void aviso(const QString &texto, const QString &titulo = tituloPadrao(), bool erro = false);

// aplica() and, for NaoEncontrada, mensagemNaoEncontrada() with the caption (error icon), for
// EmLote mensagemEmLote() (information icon, the program's title). True when written (Gravada
// or SemAlteracao). Errors are not caught (a form's guarded handler shows them).
bool aplicaNaTela(const Alvo &alvo, const Calculo &calculo, const QString &titulo = tituloPadrao(),
                  const Opcoes &opcoes = {});

} // namespace GuiaAlteracao

namespace LinhasSADT {

// "Recalcular Todos" of an editor: recalcula() and the refusal's message (information icon;
// the not-found guide with the error icon). True when written. Errors go to the caller's
// guarded handler.
bool recalculaNaTela(DbConnection &conn, qint64 cliId, qint64 guId, const QDate &dataRealizacao,
                     const QString &tipoGuia = QStringLiteral("S"));

} // namespace LinhasSADT

namespace ModelosSADT {

// "Salvar como modelo": the guide's executed lines (more than one, else kPoucosExames), the
// name prompt, the checks and grava(); every refusal and a failed transaction are shown here
// (information icon). Writes nothing on the guide.
Gravacao salvarComoModelo(DbConnection &conn, qint64 cliId, qint64 opId, qint64 guId);

// The editor's part after the picker (and the professional dialog) closed with a model: when
// the guide has executed lines, kPerguntaSubstituir (Yes/No/Cancel; Cancel changes nothing),
// then carrega() and the refusal's message. True when written.
bool carregaNaTela(DbConnection &conn, qint64 cliId, qint64 guId, qint64 idModelo,
                   const std::optional<LinhaProcedimento::Profissional> &profissional, const QDate &dataRealizacao,
                   const QString &tipoGuia = QStringLiteral("S"));

} // namespace ModelosSADT
