/*
 * Supplies a ready-filled consultation guide and turns it into nested elements of a TissMensagem.
 * A test takes the defaults, overwrites the fields its case is about and hands the result to the
 * writer, which opens one guide in the message and fills its groups in order. The values go
 * through the TissFormato conversions on the way, so a test can set them raw. The sample lot
 * header carries the same operator code and ANS number as the guide's defaults, so the two can be
 * used together without further setting up.
 */
#pragma once
// A consultation guide of the tests, written element by element as the consultation lots write
// it, on the lot message's writer: the fixture of the message, hash, file and validation tests.
#include "TissFormato.h"
#include "TissMensagem.h"

#include <QDate>
#include <QVariant>

// The fields are QVariant so that a case can hold a null as a database column would. The four
// without a default (numGuiaOperadora, coberturaEspecial, saudeOcupacional, observacao) start
// null, and the writer passes each of them with SeNaoVazia.
struct ConsultaGuia
{
    QVariant regANS = QStringLiteral("123456");
    QVariant numGuiaPrestador = QStringLiteral("G0001");
    QVariant numGuiaOperadora;
    QVariant numCarteira = QStringLiteral("0000111");
    QVariant atendimentoRN = QStringLiteral("N");
    QVariant nomePaciente = QStringLiteral("MARIA SILVA");
    QVariant codigoOperadora = QStringLiteral("12345");
    QVariant nomeContratado = QStringLiteral("CLINICA VESTREL");
    QVariant cnes = QStringLiteral("1234567");
    QVariant nomeProf = QStringLiteral("ANA");
    QVariant conselho = QStringLiteral("06");
    QVariant numeroConselho = QStringLiteral("1234");
    QVariant ufProf = QStringLiteral("SP");
    QVariant cbo = QStringLiteral("225125");
    QVariant indicacaoAcidente = QStringLiteral("9");
    QVariant coberturaEspecial;
    QVariant regime = QStringLiteral("01");
    QVariant saudeOcupacional;
    QVariant dataAtendimento = QDate(2024, 5, 2);
    QVariant tipoConsulta = QStringLiteral("1");
    QVariant tabela = QStringLiteral("22");
    QVariant codigoProcedimento = QStringLiteral("10101012");
    QVariant valor = 150.0;
    QVariant observacao;
};

// The message receives one more guide per call and the guide itself is not changed. The order of
// the calls below is the order in which the elements are handed to the writer, so a new field
// belongs at its place in the sequence, not at the end.
inline void escreveConsulta(TissMensagem &msg, const ConsultaGuia &c)
{
    using namespace TissFormato;
    using E = TissElemento;
    // The number and the patient's name given here are the same values written below as
    // numeroGuiaPrestador and nomeBeneficiario; a case that changes either field changes both
    // uses.
    const TissElemento g = msg.guia("guiaConsulta", aparado(c.numGuiaPrestador), aparado(c.nomePaciente));
    const TissElemento cab = g.grupo("cabecalhoConsulta");
    cab.folha("registroANS", aparado(c.regANS), QStringLiteral("Registro ANS"));
    cab.folha("numeroGuiaPrestador", aparado(c.numGuiaPrestador), QStringLiteral("Número da guia"));
    // The leaves marked SeNaoVazia carry an empty label, while the others carry a readable field
    // name.
    g.folha("numeroGuiaOperadora", aparado(c.numGuiaOperadora), QString(), E::SeNaoVazia);
    const TissElemento ben = g.grupo("dadosBeneficiario");
    ben.folha("numeroCarteira", aparado(c.numCarteira), QStringLiteral("Número da carteira"));
    ben.folha("atendimentoRN", aparado(c.atendimentoRN), QStringLiteral("Atendimento a recém-nascido"));
    ben.folha("nomeBeneficiario", aparado(c.nomePaciente), QStringLiteral("Nome do beneficiário"), E::Obrigatoria, E::So3);
    const TissElemento exe = g.grupo("contratadoExecutante");
    // One value goes in with three candidate element names, for a CNPJ, a CPF or the operator's
    // own code; the default 12345 is of the last kind.
    exe.identidade(identidade(c.codigoOperadora), "cnpjContratado", "cpfContratado", "codigoPrestadorNaOperadora",
                   QStringLiteral("Código do contratado"));
    exe.folha("nomeContratado", aparado(c.nomeContratado), QStringLiteral("Nome do contratado"), E::Obrigatoria, E::So3);
    exe.folha("CNES", aparado(c.cnes), QStringLiteral("CNES"));
    const TissElemento prof = g.grupo("profissionalExecutante");
    prof.folha("nomeProfissional", aparado(c.nomeProf), QString(), E::SeNaoVazia);
    prof.folha("conselhoProfissional", aparado(c.conselho), QStringLiteral("Conselho profissional"));
    prof.folha("numeroConselhoProfissional", aparado(c.numeroConselho), QStringLiteral("Número no conselho"));
    prof.folha("UF", uf(c.ufProf), QStringLiteral("UF do conselho"));
    prof.folha("CBOS", aparado(c.cbo), QStringLiteral("CBO"));
    g.folha("indicacaoAcidente", aparado(c.indicacaoAcidente), QStringLiteral("Indicação de acidente"));
    const TissElemento at = g.grupo("dadosAtendimento");
    at.folha("coberturaEspecial", aparado(c.coberturaEspecial), QString(), E::SeNaoVazia, E::So4);
    at.folha("regimeAtendimento", aparado(c.regime), QStringLiteral("Regime de atendimento"), E::Obrigatoria, E::So4);
    at.folha("saudeOcupacional", aparado(c.saudeOcupacional), QString(), E::SeNaoVazia, E::So4);
    at.folha("dataAtendimento", data(c.dataAtendimento), QStringLiteral("Data do atendimento"));
    at.folha("tipoConsulta", aparado(c.tipoConsulta), QStringLiteral("Tipo de consulta"));
    // The procedure group hangs from the attendance group, not from the guide, while observacao
    // below goes back to the guide itself.
    const TissElemento proc = at.grupo("procedimento");
    proc.folha("codigoTabela", aparado(c.tabela), QStringLiteral("Tabela"));
    proc.folha("codigoProcedimento", aparado(c.codigoProcedimento), QStringLiteral("Código do procedimento"));
    proc.folha("valorProcedimento", dinheiro(c.valor), QStringLiteral("Valor do procedimento"));
    g.folha("observacao", aparado(c.observacao), QString(), E::SeNaoVazia);
}

// The worked example's lot header: code 12345 at the operator, ANS 123456, lot 77.
inline TissMensagem::Cabecalho cabecalhoExemplo()
{
    TissMensagem::Cabecalho c;
    // 12345 and the 123456 below repeat the defaults of codigoOperadora and regANS in
    // ConsultaGuia; change them together, or the header and the guide will name different parties.
    c.prestador = TissMensagem::identidadeNovoLote(QStringLiteral("12345"), QString());
    c.registroANS = QStringLiteral("123456");
    c.numeroLote = QStringLiteral("77");
    return c;
}
