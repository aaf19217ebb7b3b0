/*
 * Turns a fee guide's row into the sectioned view an editor displays, and prepares the refresh of
 * the values a guide copies from the operator and patient registers. Both functions work on the
 * records passed in and keep nothing between calls. The view is filled section by section in
 * display order, and only then does the guide's version decide what is hidden. The refresh rejects
 * an unusable operator version first, then packs the register values into one record and hands it
 * to the shared consultation rules.
 */
#include "GuiaHonorario.h"

#include "AppError.h"
#include "GuiaSecoes.h"

#include <QSqlField>

namespace GuiaHonorario {

using namespace GuiaVista;

Vista vista(const QSqlRecord &guia, const QSqlRecord &primeiraLinha)
{
    Vista v = GuiaSecoes::inicio(guia);
    // An empty guide row also drops the line and the charge kind, so a view without a guide
    // carries no data of a line.
    v.linha = guia.isEmpty() ? QSqlRecord() : primeiraLinha;
    v.tipoCobranca = guia.isEmpty() ? QString() : guia.value(QStringLiteral("GuTipoCobranca")).toString();
    const auto g = [&](const QString &legenda, const char *coluna) {
        return GuiaSecoes::item(guia, legenda, QString::fromLatin1(coluna));
    };
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    v.secoes << GuiaSecoes::identificacao(
        guia, {g(s("Versão:"), "VersaoDescGuia"), g(s("Código do Registro:"), "GuID"), g(s("Lote:"), "CodigoLote"),
               g(s("Data do inicio do Faturamento::"), "DataInicioFat"), g(s("Data do Fim do Fat.:"), "DatafimFat"),
               g(s("Nº Prontuário Paciente:"), "PacCodigo"), g(s("Nº Guia Prestador:"), "NumGuiaPrestador"),
               g(s("Nº Guia operadora:"), "NumGuiaOperadora"), g(s("Nº Guia Internação:"), "NumGuiaSolIntern"),
               g(s("Senha:"), "Senha"), g(s("Data do atendimento:"), "DataAtendimento"),
               g(s("Convênio:"), "Op_Fantasia"), g(s("Registro na ANS:"), "RegANS")});
    v.secoes << GuiaSecoes::beneficiario(guia, false);
    // This section reads the guide's requester columns, while the executant section below reads
    // the executant ones.
    v.secoes << Secao{s("Dados do Contratado (Local):"),
                      kSecaoLocal,
                      kCorBranca,
                      {g(kCodigoLocal, "ContratadoSolOperadora"), g(kContratadoLocal, "NomeContratadoSol"),
                       g(kCnesLocal, "CnesSolicitante")}};
    v.secoes << Secao{s("Dados do Executante:"),
                      kSecaoExecutante,
                      kCorBranca,
                      {g(kCodigoExecutante, "CodigoOperadora"), g(kCnesExecutante, "CnesExecutante"),
                       g(kContratadoExecutante, "NomeContratadoExecutante")}};
    v.secoes << Secao{s("Dados do Atendimento:"),
                      QStringLiteral("pnlAtendimento"),
                      kCorBranca,
                      {g(s("Atendimento a Recém Nato:"), "RecemNascido")}};
    v.secoes << GuiaSecoes::observacaoELog(guia);

    // ValidaVersaoGuia: the social name exists from version 7 (4.00.00) on
    if (v.versao >= 1 && v.versao <= 6)
        if (Item *i = v.item(s("Nome Social:")))
            i->visivel = false;
    return v;
}

GuiaConsultaRegras::AtualizacaoEstatica atualizaDadosEstaticos(const QSqlRecord &guia, const QSqlRecord &operadora,
                                                               const QSqlRecord &paciente)
{
    const QString versao = operadora.value(QStringLiteral("Op_versaoTiss")).toString();
    // A missing row and a version that converts to 0 end in the same message, before any value is
    // gathered.
    if (operadora.isEmpty() || GuiaConsultaRegras::RetornaVersaoTISSNumerica(versao) == 0)
        throw AppError(GuiaConsultaRegras::mensagemSemVersao());
    QSqlRecord r;
    // The field is appended before its value is set, because QSqlRecord::setValue does nothing for
    // a name the record does not have.
    const auto poe = [&r](const QString &nome, const QVariant &v) {
        r.append(QSqlField(nome));
        r.setValue(nome, v);
    };
    poe(QStringLiteral("Op_versaoTiss"), versao);
    poe(QStringLiteral("Op_RegANS"), operadora.value(QStringLiteral("Op_RegANS")));
    // a patient row that no longer exists overwrites nothing: the guide's own name stands
    poe(QStringLiteral("Pac_Nome"),
        paciente.isEmpty() ? guia.value(QStringLiteral("NomePaciente")) : paciente.value(QStringLiteral("Pac_Nome")));
    return GuiaConsultaRegras::atualizaDadosEstaticos(guia, r);
}

} // namespace GuiaHonorario
