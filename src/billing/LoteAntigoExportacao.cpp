#include "LoteAntigoExportacao.h"

#include "GuiaDominios.h"
#include "LoteGravacao.h"
#include "TissFormato.h"
#include "TissMensagem.h"
#include "TissVersaoLote.h"
#include "common/myProcsNumeros.h"
#include "common/myProcsSistema.h"
#include "common/myProcsTexto.h"
#include "data/DbConnection.h"
#include "data/SqlComando.h"
#include "data/TransactionGuard.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <memory>
#include <optional>

namespace LoteAntigoExportacao {

using LoteAntigo::Origem;
using Tipo = Resultado::Tipo;
using Id = TissFormato::Identidade;

// ---- values ----------------------------------------------------------------------------

namespace Valor {

QString aparado(const QVariant &v)
{
    return TissFormato::aparado(v);
}

QString plano(const QVariant &v)
{
    return v.isNull() ? QString() : myProcs::Alltrim(myProcs::RemoveAcentos(v.toString()));
}

QString data(const QVariant &v)
{
    return TissFormato::data(v);
}

QString hora(const QVariant &v)
{
    if (v.isNull())
        return {};
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else
        t = QTime::fromString(myProcs::Alltrim(v.toString()).left(5), QStringLiteral("HH:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00") : QString();
}

QString dinheiro(const QVariant &v)
{
    return TissFormato::dinheiro(v);
}

QString quantidade(const QVariant &v)
{
    double q = v.isNull() ? 0.0 : myProcs::TBRound(v.toDouble(), 4);
    if (q == 0.0)
        q = 0.0;
    return QString::number(q, 'f', 4);
}

QString fator(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QStringLiteral("1");
    QString t = QString::number(myProcs::TBRound(v.toDouble(), 2), 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString inteiro(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

} // namespace Valor

Escolha escolhaVersao(const QString &armazenada)
{
    const QString texto = armazenada.trimmed();
    Escolha e;
    if (texto.isEmpty() || texto.toUpper() == QLatin1String("NENHUMA"))
        return e;
    const int i = int(kVersoes.indexOf(texto));
    if (i >= 0) {
        e.tipo = Escolha::Tipo::Versao;
        e.indice = i;
        return e;
    }
    // a 4.x version: this screen writes only 3.x, so the user picks one
    if (const auto v = TissVersaoLote::doTexto(texto); v && v->familia4())
        return e;
    e.tipo = Escolha::Tipo::Invalida;
    e.mensagem = QStringLiteral("Versão do TISS do convênio inválida: ") + texto + QLatin1Char('.');
    return e;
}

namespace {

// The rows of one statement, positional: the columns' places once for the statement, each row
// its values in column order (a column named twice is the later one, as a name lookup gave).
struct Tabela
{
    QHash<QByteArray, int> colunas;
    QList<QVariantList> filas;
};

// A row of a Tabela, read by column name.
class Linha
{
public:
    Linha() = default;
    Linha(std::shared_ptr<const Tabela> tabela, qsizetype fila) : m_tabela(std::move(tabela)), m_fila(fila) {}

    // The column's value; null when the statement has no such column.
    QVariant value(const char *coluna) const
    {
        if (!m_tabela)
            return {};
        const int i = m_tabela->colunas.value(QByteArray::fromRawData(coluna, qsizetype(qstrlen(coluna))), -1);
        return i < 0 ? QVariant() : m_tabela->filas.at(m_fila).at(i);
    }

    // Every column by name (the checks of the codes read rows so).
    QVariantMap mapa() const
    {
        QVariantMap m;
        if (!m_tabela)
            return m;
        const QVariantList &valores = m_tabela->filas.at(m_fila);
        for (auto c = m_tabela->colunas.cbegin(); c != m_tabela->colunas.cend(); ++c)
            m.insert(QString::fromUtf8(c.key()), valores.at(c.value()));
        return m;
    }

private:
    std::shared_ptr<const Tabela> m_tabela;
    qsizetype m_fila = 0;
};

// Every row of a statement.
QList<Linha> linhas(const SqlComando &comando)
{
    QSqlQuery q = comando.abre();
    auto tabela = std::make_shared<Tabela>();
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        tabela->colunas.insert(rec.fieldName(i).toUtf8(), i);
    while (q.next()) {
        QVariantList valores;
        valores.reserve(n);
        for (int i = 0; i < n; ++i)
            valores.append(q.value(i));
        tabela->filas.append(std::move(valores));
    }
    QList<Linha> l;
    l.reserve(tabela->filas.size());
    for (qsizetype i = 0; i < tabela->filas.size(); ++i)
        l.append(Linha(tabela, i));
    return l;
}

// The rows of a statement over a whole lot, grouped by the guide each belongs to (the column
// `chave`), each guide's rows in the statement's order.
QHash<qint64, QList<Linha>> porGuia(const SqlComando &comando, const char *chave)
{
    QHash<qint64, QList<Linha>> grupos;
    for (const Linha &l : linhas(comando))
        grupos[l.value(chave).toLongLong()].append(l);
    return grupos;
}

// The statements of a lot of the origin (guides, lines, expenses), each with :cli and :lote, as
// GuiaDominios writes them for the writer and the checks alike.
QString doLoteOnde(Origem origem)
{
    return LoteAntigo::honorario(origem) ? QStringLiteral("H.Cli_ID = :cli AND H.Hon_Lote = :lote")
                                         : QStringLiteral("C.Cli_ID = :cli AND C.ID_Lote = :lote");
}

// The contracted party of a guide is not the header's provider (the file is still written).
const QString kAvisoIdentidade = QStringLiteral(
    "Identificação do contratado difere do cabeçalho da guia (Caso convênio seja Unimed o resultado é normal).");

QString textoIdentidade(const Id &id)
{
    switch (id.tipo) {
    case Id::Tipo::Cnpj:
        return QStringLiteral("CNPJ: ") + id.valor;
    case Id::Tipo::Cpf:
        return QStringLiteral("CPF: ") + id.valor;
    case Id::Tipo::Codigo:
        break;
    }
    return QStringLiteral("CODOP: ") + id.valor;
}

struct Clinica
{
    QString cnpjCpf, nome, cnes;
};

// One run's writing: the message, the log, the blocking flag.
class Escrita
{
public:
    Escrita(TissMensagem &msg, QList<LinhaLog> &log) : m_msg(msg), m_log(log) {}

    void linha(Cor cor, const QString &texto)
    {
        m_log.append({cor, texto});
        if (cor == Cor::Vermelho)
            m_valida = false;
    }
    void vermelho(const QString &texto) { linha(Cor::Vermelho, texto); }
    bool valida() const { return m_valida; }
    bool desde304() const { return m_msg.versao().codigo >= 4; }

    void inicioGuia(const QString &numero, const QString &paciente)
    {
        m_numero = numero;
        m_item.clear();
        linha(Cor::Preto, QStringLiteral("___________________________"));
        linha(Cor::Verde, QStringLiteral("Guia do beneficiário: ") + Valor::plano(paciente) + QStringLiteral(" esta sendo verificada."));
    }

    // A leaf: written when it has a value; a required one left empty is a red line, unless the
    // writer's own check already logged it.
    void folha(const TissElemento &el, const char *nome, const QString &valor, bool obrigatoria = true,
               bool jaAvisado = false)
    {
        if (TissFormato::reduz(valor).trimmed().isEmpty()) {
            if (obrigatoria && !jaAvisado)
                vermelho(faltando(QString::fromLatin1(nome)));
            return;
        }
        el.folha(nome, valor, QString(), TissElemento::SeNaoVazia);
    }

    // The inclusion's check heads each text with the guide's number and patient: the leaves'
    // lines leave the number out there ("atendimentoRN não informado."); the export's log keeps it.
    void semNumeroDaGuia() { m_comNumero = false; }

    TissMensagem &msg() { return m_msg; }
    // The line or expense being written: a required leaf it leaves empty names it too.
    void item(const QString &descricao) { m_item = myProcs::Alltrim(descricao); }
    void fimItem() { m_item.clear(); }

private:
    QString faltando(const QString &nome) const
    {
        QString t = nome + QStringLiteral(" não informado");
        if (m_comNumero)
            t += QStringLiteral(" na guia ") + m_numero;
        if (!m_item.isEmpty())
            t += QStringLiteral(": ") + m_item;
        return t + QLatin1Char('.');
    }

    TissMensagem &m_msg;
    QList<LinhaLog> &m_log;
    QString m_numero;
    QString m_item;
    bool m_valida = true;
    bool m_comNumero = true;
};

// ---- consultation ----------------------------------------------------------------------

void guiaConsulta(Escrita &e, const Linha &r, const Clinica &cli, const QString &validaPrestador)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const QString numero = Valor::aparado(v("Con_NumGuia"));
    e.inicioGuia(numero, v("Pac_Nome").toString());
    const TissElemento g = e.msg().guia("guiaConsulta", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoConsulta");
    e.folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    e.folha(cab, "numeroGuiaPrestador", numero);
    e.folha(g, "numeroGuiaOperadora", Valor::aparado(v("Con_NumAtribOp")), false);

    const TissElemento ben = g.grupo("dadosBeneficiario");
    const QString carteira = Valor::aparado(v("Pac_Matricula"));
    if (carteira.isEmpty())
        e.vermelho(QStringLiteral("Numero da carteira não informado."));
    e.folha(ben, "numeroCarteira", carteira, true, true);
    e.folha(ben, "atendimentoRN", Valor::aparado(v("Con_AtendRN")));
    const QString nome = Valor::plano(v("Pac_Nome"));
    if (nome.isEmpty())
        e.vermelho(QStringLiteral("Nome do Beneficiário não informado."));
    e.folha(ben, "nomeBeneficiario", nome, true, true);
    e.folha(ben, "numeroCNS", Valor::aparado(v("Pac_SUS")), false);

    // the contracted party: the clinic's code at the operator, else its CNPJ, else the doctor's CPF
    const TissElemento ce = g.grupo("contratadoExecutante");
    std::optional<Id> id;
    const QString codOp = Valor::aparado(v("Op_CodOP"));
    const Id clinica = TissFormato::identidade(cli.cnpjCpf);
    const Id medico = TissFormato::identidade(v("Med_CPF"));
    if (!codOp.isEmpty())
        id = Id{Id::Tipo::Codigo, codOp};
    else if (clinica.tipo == Id::Tipo::Cnpj)
        id = clinica;
    else if (medico.tipo == Id::Tipo::Cpf)
        id = medico;
    if (!id) {
        e.vermelho(QStringLiteral("Erro ao gerar contratado executante, Codigo na Operadora ou CNPJ ou CPF incorretos "
                                  "no cadastro)."));
    } else {
        if (textoIdentidade(*id) != validaPrestador)
            e.linha(Cor::Amarelo, kAvisoIdentidade);
        e.folha(ce, id->tipo == Id::Tipo::Cnpj ? "cnpjContratado" : id->tipo == Id::Tipo::Cpf ? "cpfContratado"
                                                                                              : "codigoPrestadorNaOperadora",
                id->valor);
    }
    e.folha(ce, "nomeContratado", myProcs::Alltrim(cli.nome));
    e.folha(ce, "CNES", myProcs::Alltrim(cli.cnes));

    const TissElemento pe = g.grupo("profissionalExecutante");
    const QString medNome = Valor::plano(v("Med_Nome"));
    if (medNome.isEmpty())
        e.vermelho(QStringLiteral("Nome do profissional solicitante não informado."));
    e.folha(pe, "nomeProfissional", medNome, false);
    const QString conselho = Valor::aparado(v("Med_CRMTabTISS"));
    if (conselho.isEmpty())
        e.vermelho(QStringLiteral("Sigla do Conselho do profissional solicitante não informado."));
    e.folha(pe, "conselhoProfissional", conselho, true, true);
    const QString numConselho = Valor::aparado(v("Med_CRMNum"));
    if (numConselho.isEmpty())
        e.vermelho(QStringLiteral("Numero do Conselho do profissional solicitante não informado."));
    e.folha(pe, "numeroConselhoProfissional", numConselho, true, true);
    const QString uf = TissFormato::uf(v("Med_CRMUF"));
    if (Valor::aparado(v("Med_CRMUF")).isEmpty())
        e.vermelho(QStringLiteral("UF do Conselho do profissional solicitante não informado."));
    e.folha(pe, "UF", uf, true, Valor::aparado(v("Med_CRMUF")).isEmpty());
    e.folha(pe, "CBOS", Valor::aparado(v("Cbo_Codigo")));

    e.folha(g, "indicacaoAcidente", Valor::plano(v("Con_IndicaAcidente")));
    const TissElemento da = g.grupo("dadosAtendimento");
    e.folha(da, "dataAtendimento", Valor::data(v("Con_Data")));
    e.folha(da, "tipoConsulta", Valor::plano(v("Con_TipoConsulta")));
    const TissElemento proc = da.grupo("procedimento");
    const QString proNome = v("Pro_Nome").toString();
    const QString tabela = v("Pro_TabelaTISS").toString();
    if (tabela.trimmed().isEmpty())
        e.vermelho(QStringLiteral("A tabela para o procedimento: ") + proNome + QStringLiteral(" não foi informado"));
    e.folha(proc, "codigoTabela", tabela, true, true);
    const QString codigo = Valor::aparado(v("Pro_Codigo")).left(10);
    if (codigo.isEmpty())
        e.vermelho(QStringLiteral("O código do procedimento: ") + proNome + QStringLiteral(" não foi informado"));
    e.folha(proc, "codigoProcedimento", codigo, true, true);
    e.folha(proc, "valorProcedimento", Valor::dinheiro(v("Pro_Valor")));
}

// ---- individual fee --------------------------------------------------------------------

void guiaHonorario(Escrita &e, const Linha &r, const QList<Linha> &linhasGuia)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const QString numero = Valor::aparado(v("Hon_NumGuia"));
    e.inicioGuia(numero, v("Pac_Nome").toString());
    if (numero.isEmpty())
        e.vermelho(QStringLiteral("Não possui número na guia."));
    const TissElemento g = e.msg().guia("guiaHonorarios", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoGuia");
    e.folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    e.folha(cab, "numeroGuiaPrestador", numero, true, true);
    e.folha(g, "guiaSolicInternacao", Valor::aparado(v("Hon_NumGuiaSol")));
    e.folha(g, "senha", Valor::aparado(v("Hon_Senha")), false);
    e.folha(g, "numeroGuiaOperadora", Valor::aparado(v("Hon_NumGuiaATribuido")), false);

    const TissElemento ben = g.grupo("beneficiario");
    const QString carteira = Valor::aparado(v("Pac_Matricula"));
    if (carteira.isEmpty())
        e.vermelho(QStringLiteral("Numero da carteira não informado."));
    e.folha(ben, "numeroCarteira", carteira, true, true);
    const QString nome = Valor::plano(v("Pac_Nome"));
    if (nome.isEmpty())
        e.vermelho(QStringLiteral("Nome do Beneficiário não informado."));
    e.folha(ben, "nomeBeneficiario", nome, true, true);
    e.folha(ben, "atendimentoRN", Valor::aparado(v("Hon_RecemNato")));

    const TissElemento local = g.grupo("localContratado");
    const Id executado = TissFormato::identidade(v("Hon_ContratadoExecutadoCNPJ"));
    const TissElemento codLocal = local.grupo("codigoContratado");
    if (executado.tipo == Id::Tipo::Cnpj)
        e.folha(codLocal, "cnpjLocalExecutante", executado.valor);
    else
        e.folha(codLocal, "codigoNaOperadora", Valor::plano(v("Hon_ContratadoExecutadoCNPJ")));
    e.folha(local, "nomeContratado", Valor::plano(v("Hon_ContratadoExecutado")));
    e.folha(local, "cnes", Valor::plano(v("Hon_ContratadoExecutadoCnes")));

    const TissElemento exec = g.grupo("dadosContratadoExecutante");
    e.folha(exec, "codigonaOperadora", Valor::plano(v("Hon_ContratadoExecutanteCNPJ")));
    e.folha(exec, "nomeContratadoExecutante", Valor::plano(v("Hon_ContratadoExecutante")));
    e.folha(exec, "cnesContratadoExecutante", Valor::plano(v("Hon_ContratadoExecutanteCNES")));

    const TissElemento intern = g.grupo("dadosInternacao");
    e.folha(intern, "dataInicioFaturamento", Valor::data(v("Hon_DataInicioFat")));
    e.folha(intern, "dataFimFaturamento", Valor::data(v("Hon_DataFinalFat")));

    if (linhasGuia.isEmpty()) {
        // the schemas require at least one line: no file
        e.vermelho(QStringLiteral("A guia não possui procedimentos."));
        return;
    }
    const TissElemento realizados = g.grupo("procedimentosRealizados");
    for (const Linha &lp : linhasGuia) {
        const auto p = [&lp](const char *c) { return lp.value(c); };
        const TissElemento l = realizados.grupo("procedimentoRealizado");
        if (e.desde304())
            e.folha(l, "sequencialItem", Valor::inteiro(p("Hon_Seq")));
        e.folha(l, "dataExecucao", Valor::data(p("Pro_Data")));
        const QString inicio = Valor::hora(p("Pro_HrIni"));
        if (!inicio.isEmpty()) {
            const QString fim = Valor::hora(p("Pro_HrFim"));
            if (fim.isEmpty())
                e.vermelho(QStringLiteral("Verifique o intervalo hora inicio e hora fim do procedimento."));
            e.folha(l, "horaInicial", inicio);
            e.folha(l, "horaFinal", fim, true, true);
        }
        const QString proNome = p("Pro_Nome").toString();
        const TissElemento proc = l.grupo("procedimento");
        const QString tabela = p("Pro_TabelaTISS").toString();
        if (tabela.trimmed().isEmpty())
            e.vermelho(QStringLiteral("A tabela para o procedimento: ") + proNome + QStringLiteral(" não foi informado"));
        e.folha(proc, "codigoTabela", tabela, true, true);
        const QString codigo = Valor::aparado(p("Pro_Codigo")).left(10);
        if (codigo.isEmpty())
            e.vermelho(QStringLiteral("O código do procedimento: ") + proNome + QStringLiteral(" não foi informado"));
        e.folha(proc, "codigoProcedimento", codigo, true, true);
        const QString descricao = Valor::plano(proNome).left(60);
        if (descricao.isEmpty())
            e.vermelho(QStringLiteral("O Nome do procedimento não foi informado"));
        e.folha(proc, "descricaoProcedimento", descricao, true, true);
        const QString qtde = Valor::inteiro(p("Pro_Qtde"));
        if (qtde.isEmpty() || qtde.toLongLong() < 0)
            e.vermelho(QStringLiteral("A quantidade xecutada de um procedimento esta incorreta."));
        e.folha(l, "quantidadeExecutada", qtde, true, true);
        e.folha(l, "viaAcesso", Valor::inteiro(p("Pro_Via")), false);
        e.folha(l, "tecnicaUtilizada", Valor::inteiro(p("Pro_Tec")), false);
        e.folha(l, "reducaoAcrescimo", Valor::fator(p("Pro_Red")));
        e.folha(l, "valorUnitario", Valor::dinheiro(p("Pro_ValorUnit")));
        e.folha(l, "valorTotal", Valor::dinheiro(p("Pro_ValorTotal")));

        const QString codProf = Valor::aparado(p("Hon_CodOpCPF"));
        if (codProf.isEmpty()) {
            e.folha(l, "profissionais", QString()); // required: a red line
            continue;
        }
        const TissElemento prof = l.grupo("profissionais");
        e.folha(prof, "grauParticipacao", Valor::aparado(p("Grau_ID")));
        const Id idProf = TissFormato::identidade(codProf);
        e.folha(prof.grupo("codProfissional"), idProf.tipo == Id::Tipo::Cpf ? "cpfContratado" : "codigoPrestadorNaOperadora",
                idProf.tipo == Id::Tipo::Cpf ? idProf.valor : codProf);
        e.folha(prof, "nomeProfissional", Valor::aparado(p("Med_Nome")));
        const QString conselho = Valor::aparado(p("Med_CRMTabTISS"));
        if (conselho.isEmpty())
            e.vermelho(QStringLiteral("O conselho do profissional: ") + proNome + QStringLiteral(" não esta cadastrado"));
        e.folha(prof, "conselhoProfissional", conselho, true, true);
        e.folha(prof, "numeroConselhoProfissional", Valor::aparado(p("Med_CRMNum")));
        e.folha(prof, "UF", TissFormato::uf(p("Med_CRMUF")));
        e.folha(prof, "CBO", Valor::aparado(p("Cbo_Codigo")));
    }
    e.folha(g, "observacao", Valor::plano(v("Hon_ObservacaoGuia")), false);
    e.folha(g, "valorTotalHonorarios", v("Hon_TotalGuia").isNull() ? QString() : Valor::dinheiro(v("Hon_TotalGuia")));
    e.folha(g, "dataEmissaoGuia", Valor::data(v("Hon_DataEmissao")));
}

// ---- SP/SADT ---------------------------------------------------------------------------

// Accents replaced, markup and invalid characters taken out (upper case), trimmed.
QString limpo(const QVariant &v)
{
    return v.isNull() ? QString()
                      : myProcs::Alltrim(myProcs::RemoveCaracteresInvalidos(myProcs::RemoveAcentos(v.toString())));
}

// A contracted party of an SP/SADT guide: a valid CNPJ (its digits), else a bare valid CPF, else
// the code at the operator as stored (a punctuated CPF is a code here).
Id identidadeContratado(const QVariant &v)
{
    const QString texto = Valor::aparado(v);
    if (myProcs::CnpjOK(texto)) {
        QString digitos;
        for (const QChar ch : texto)
            if (ch.isDigit())
                digitos += ch;
        return {Id::Tipo::Cnpj, digitos};
    }
    if (myProcs::CpfOK(texto))
        return {Id::Tipo::Cpf, texto};
    return {Id::Tipo::Codigo, texto};
}

void contratado(Escrita &e, const TissElemento &grupo, const QVariant &valor, const QString &validaPrestador)
{
    const Id id = identidadeContratado(valor);
    e.folha(grupo,
            id.tipo == Id::Tipo::Cnpj  ? "cnpjContratado"
            : id.tipo == Id::Tipo::Cpf ? "cpfContratado"
                                       : "codigoPrestadorNaOperadora",
            id.valor);
    if (textoIdentidade(id) != validaPrestador)
        e.linha(Cor::Amarelo, kAvisoIdentidade);
}

// A red line of its own when the value is empty; then the leaf (when written).
void conferida(Escrita &e, const TissElemento &el, const char *nome, const QString &valor, const QString &vazio,
               bool obrigatoria = true)
{
    if (valor.isEmpty())
        e.vermelho(vazio);
    e.folha(el, nome, valor, obrigatoria, true);
}

// The executed procedures of a guide, each line at its own date, hours and factor.
void procedimentosSADT(Escrita &e, const QList<Linha> &linhasGuia, const Linha &guia, const TissElemento &g)
{
    if (linhasGuia.isEmpty()) {
        e.linha(Cor::Marrom, QStringLiteral("Não há procedimentos realizados, porem o arquivo será gerado. "));
        return;
    }
    const QString horaGuia = Valor::hora(guia.value("Con_Hora"));
    const TissElemento executados = g.grupo("procedimentosExecutados");
    int seq = 0;
    for (const Linha &lp : linhasGuia) {
        const auto p = [&lp](const char *c) { return lp.value(c); };
        const QString proNome = p("Pro_Nome").toString();
        e.item(proNome);
        const TissElemento l = executados.grupo("procedimentoExecutado");
        ++seq;
        if (e.desde304())
            e.folha(l, "sequencialItem", QString::number(seq));
        const QString dataLinha = Valor::data(p("Pro_Data"));
        e.folha(l, "dataExecucao", dataLinha.isEmpty() ? Valor::data(guia.value("Con_Data")) : dataLinha);
        QString inicio = Valor::hora(p("Pro_HrIni"));
        QString fim = Valor::hora(p("Pro_HrFim"));
        if (inicio.isEmpty() || fim.isEmpty())
            inicio = fim = horaGuia;
        if (!inicio.isEmpty()) {
            e.folha(l, "horaInicial", inicio);
            e.folha(l, "horaFinal", fim);
        }
        const TissElemento proc = l.grupo("procedimento");
        const QString tabela = p("Pro_TabelaTISS").toString();
        if (tabela.trimmed().isEmpty())
            e.vermelho(QStringLiteral("A tabela para o procedimento: ") + proNome + QStringLiteral(" não foi informado"));
        e.folha(proc, "codigoTabela", tabela, true, true);
        const QString codigo = Valor::aparado(p("Pro_Codigo")).left(10);
        if (codigo.isEmpty())
            e.vermelho(QStringLiteral("O código do procedimento: ") + proNome + QStringLiteral(" não foi informado"));
        e.folha(proc, "codigoProcedimento", codigo, true, true);
        conferida(e, proc, "descricaoProcedimento", limpo(proNome).left(60),
                  QStringLiteral("O Nome do procedimento não foi informado"));
        e.folha(l, "quantidadeExecutada", Valor::inteiro(p("Pro_Qtde")));
        e.folha(l, "viaAcesso", Valor::inteiro(p("Pro_Via")), false);
        e.folha(l, "tecnicaUtilizada", Valor::inteiro(p("Pro_Tec")), false);
        e.folha(l, "reducaoAcrescimo", Valor::fator(p("Pro_Red")));
        e.folha(l, "valorUnitario", Valor::dinheiro(p("Pro_ValorUnit")));
        e.folha(l, "valorTotal", Valor::dinheiro(p("Pro_ValorTotal")));

        const QString nomeProf = limpo(p("Med_Nome"));
        if (!nomeProf.isEmpty()) {
            const TissElemento equipe = l.grupo("equipeSadt");
            e.folha(equipe, "grauPart", Valor::aparado(p("Grau_ID")), false);
            const QString cod = Valor::aparado(p("Con_CodOpCPF"));
            e.folha(equipe.grupo("codProfissional"), myProcs::CpfOK(cod) ? "cpfContratado" : "codigoPrestadorNaOperadora",
                    cod);
            e.folha(equipe, "nomeProf", nomeProf);
            e.folha(equipe, "conselho", Valor::aparado(p("Med_CRMTabTISS")));
            e.folha(equipe, "numeroConselhoProfissional", Valor::aparado(p("Med_CRMNum")));
            e.folha(equipe, "UF", TissFormato::uf(p("Med_CRMUF")));
            e.folha(equipe, "CBOS", Valor::aparado(p("Cbo_Codigo")));
        }
    }
    e.fimItem();
}

// The other expenses of a guide (gases, daily rates, fees and rentals).
void despesasSADT(Escrita &e, const QList<Linha> &despesas, const TissElemento &g)
{
    if (despesas.isEmpty()) {
        e.linha(Cor::Marrom, QStringLiteral("Esta guia não possui despesas."));
        return;
    }
    const TissElemento outras = g.grupo("outrasDespesas");
    int seq = 0;
    for (const Linha &ld : despesas) {
        const auto d = [&ld](const char *c) { return ld.value(c); };
        const QString descricao = d("Out_descricaoProcedimento").toString();
        e.item(descricao);
        const TissElemento despesa = outras.grupo("despesa");
        ++seq;
        if (e.desde304())
            e.folha(despesa, "sequencialItem", QString::number(seq));
        e.folha(despesa, "codigoDespesa", Valor::plano(d("Out_dm_outrasDespesas")));
        const TissElemento servicos = despesa.grupo("servicosExecutados");
        e.folha(servicos, "dataExecucao", Valor::data(d("Out_dataExecucao")));
        const QString inicio = Valor::hora(d("Out_horaInicial"));
        if (!inicio.isEmpty()) {
            const QString fim = Valor::hora(d("Out_horaFinal"));
            if (fim.isEmpty())
                e.vermelho(QStringLiteral("Verifique o intervalo hora inicio e hora fim da despesa.") + descricao);
            e.folha(servicos, "horaInicial", inicio);
            e.folha(servicos, "horaFinal", fim, true, true);
        }
        e.folha(servicos, "codigoTabela", Valor::plano(d("term_Codigo")));
        e.folha(servicos, "codigoProcedimento", Valor::plano(d("pro_codigo")));
        e.folha(servicos, "quantidadeExecutada", Valor::quantidade(d("Out_quantidadeExecutada")));
        e.folha(servicos, "unidadeMedida", Valor::plano(d("Out_unidadeMedida")));
        e.folha(servicos, "reducaoAcrescimo", Valor::dinheiro(d("Out_reducaoAcrescimo")));
        e.folha(servicos, "valorUnitario", Valor::dinheiro(d("Out_valorUnitario")));
        e.folha(servicos, "valorTotal", Valor::dinheiro(d("Out_valorTotal")));
        e.folha(servicos, "descricaoProcedimento", limpo(descricao));
        e.folha(servicos, "registroANVISA", Valor::plano(d("Out_registroANVISA")), false);
        e.folha(servicos, "codigoRefFabricante", Valor::plano(d("Out_codigoRefFabricante")), false);
        e.folha(servicos, "autorizacaoFuncionamento", Valor::plano(d("Out_autorizacaoFuncionamento")), false);
    }
    e.fimItem();
}

void guiaSADT(Escrita &e, const Linha &r, const QList<Linha> &linhasGuia, const QList<Linha> &despesas,
              const QString &validaPrestador)
{
    const auto v = [&r](const char *c) { return r.value(c); };
    const QString numero = Valor::aparado(v("Con_NumGuia"));
    e.inicioGuia(numero, v("Pac_Nome").toString());
    const TissElemento g = e.msg().guia("guiaSP-SADT", numero, Valor::plano(v("Pac_Nome")));

    const TissElemento cab = g.grupo("cabecalhoGuia");
    e.folha(cab, "registroANS", Valor::aparado(v("Op_RegANS")));
    e.folha(cab, "numeroGuiaPrestador", numero);
    e.folha(cab, "guiaPrincipal", Valor::aparado(v("Con_NumGuiaPrincipal")), false);

    // the authorisation: written once, with only what it holds; the operator's number goes
    // with the date; a validity carrying a time of day is left out
    const QString data = Valor::data(v("Con_Data"));
    const QString senha = Valor::plano(v("Con_Senha"));
    const QVariant validade = v("Con_Validade_Senha");
    const bool validadeComHora = validade.typeId() == QMetaType::QDateTime && validade.toDateTime().time() != QTime(0, 0);
    const QString dataValidade = validadeComHora ? QString() : Valor::data(validade);
    if (!data.isEmpty() || !senha.isEmpty() || !dataValidade.isEmpty()) {
        const TissElemento aut = g.grupo("dadosAutorizacao");
        if (!data.isEmpty()) {
            e.folha(aut, "numeroGuiaOperadora", Valor::aparado(v("Con_NumAtribOp")), false);
            e.folha(aut, "dataAutorizacao", data);
        }
        e.folha(aut, "senha", senha, false);
        e.folha(aut, "dataValidadeSenha", dataValidade, false);
    }

    const TissElemento ben = g.grupo("dadosBeneficiario");
    conferida(e, ben, "numeroCarteira", Valor::aparado(v("Pac_Matricula")),
              QStringLiteral("Numero da carteira não informado."));
    e.folha(ben, "atendimentoRN", Valor::aparado(v("Con_AtendRN")));
    conferida(e, ben, "nomeBeneficiario", Valor::plano(v("Pac_Nome")), QStringLiteral("Nome do Beneficiário não informado."));
    e.folha(ben, "numeroCNS", Valor::aparado(v("Pac_SUS")), false);

    const TissElemento sol = g.grupo("dadosSolicitante");
    const TissElemento contratadoSol = sol.grupo("contratadoSolicitante");
    contratado(e, contratadoSol, v("Con_ContratSolOpCNPJ"), validaPrestador);
    e.folha(contratadoSol, "nomeContratado", Valor::aparado(v("Con_ContratadoSol")));
    const TissElemento prof = sol.grupo("profissionalSolicitante");
    conferida(e, prof, "nomeProfissional", Valor::plano(v("MEDNOMESOL")),
              QStringLiteral("Nome do profissional solicitante não informado."), false);
    conferida(e, prof, "conselhoProfissional", Valor::aparado(v("CRMTabTISSSOL")),
              QStringLiteral("Sigla do Conselho do profissional solicitante não informado."));
    conferida(e, prof, "numeroConselhoProfissional", Valor::aparado(v("CRMNUMSOL")),
              QStringLiteral("Numero do Conselho do profissional solicitante não informado."));
    if (Valor::aparado(v("CRMUFSOL")).isEmpty())
        e.vermelho(QStringLiteral("UF do Conselho do profissional solicitante não informado."));
    e.folha(prof, "UF", TissFormato::uf(v("CRMUFSOL")), true, Valor::aparado(v("CRMUFSOL")).isEmpty());
    e.folha(prof, "CBOS", Valor::aparado(v("Cbo_CodigoSolicitante")));

    const TissElemento solicitacao = g.grupo("dadosSolicitacao");
    e.folha(solicitacao, "dataSolicitacao", data, false);
    const QString carater = Valor::aparado(v("Con_CaraterAtend"));
    if (carater.isEmpty())
        e.vermelho(QStringLiteral("Caráter de atendimento faltando. "));
    e.folha(solicitacao, "caraterAtendimento", carater == QLatin1String("E") ? QStringLiteral("1") : QStringLiteral("2"));
    e.folha(solicitacao, "indicacaoClinica", Valor::plano(v("Con_IndicacaoClinica")), false);

    const TissElemento exec = g.grupo("dadosExecutante");
    const TissElemento contratadoExec = exec.grupo("contratadoExecutante");
    contratado(e, contratadoExec, v("Con_ContratExecOpCNPJ"), validaPrestador);
    e.folha(contratadoExec, "nomeContratado", Valor::aparado(v("Con_ContratadoExec")));
    e.folha(exec, "CNES", Valor::aparado(v("Con_Contratado_CnesExecutante")));

    const TissElemento atend = g.grupo("dadosAtendimento");
    e.folha(atend, "tipoAtendimento", Valor::plano(v("Con_TipoAtendimento")));
    e.folha(atend, "indicacaoAcidente", Valor::plano(v("Con_IndicaAcidente")));
    // "0" and an empty kind are left out (the element may not be empty)
    const QString tipoConsulta = Valor::plano(v("Con_TipoConsulta"));
    if (tipoConsulta != QLatin1String("0"))
        e.folha(atend, "tipoConsulta", tipoConsulta, false);
    e.folha(atend, "motivoEncerramento", Valor::plano(v("Con_MotivoEncerramento")), false);

    procedimentosSADT(e, linhasGuia, r, g);
    despesasSADT(e, despesas, g);
    e.folha(g, "observacao", Valor::plano(v("Con_ObservacaoGuia")), false);

    // the totals as stored, each when it has a value; the grand total is required
    const TissElemento total = g.grupo("valorTotal");
    const std::pair<const char *, const char *> totais[] = {
        {"valorProcedimentos", "Con_TotalProced"},   {"valorDiarias", "Con_TotalDiaria"},
        {"valorTaxasAlugueis", "Con_TotalTaxasAlu"}, {"valorMateriais", "Con_TotalMateriais"},
        {"valorMedicamentos", "Con_TotalMedicamento"}, {"valorOPME", "Con_TotalOpmed"},
        {"valorGasesMedicinais", "Con_TotalGases"},  {"valorTotalGeral", "Con_TotalGeral"},
    };
    for (const auto &[elemento, coluna] : totais) {
        const QVariant valor = v(coluna);
        e.folha(total, elemento, valor.isNull() ? QString() : Valor::dinheiro(valor),
                qstrcmp(elemento, "valorTotalGeral") == 0);
    }
}

// ---- one guide -------------------------------------------------------------------------

// What the writer reads of a set of guides: their rows, and their lines and expenses by guide.
struct Leitura
{
    QList<Linha> guias;
    QHash<qint64, QList<Linha>> linhas, despesas;
};

const char *chaveGuia(Origem origem)
{
    return LoteAntigo::honorario(origem) ? "Hon_Codigo" : "Con_Codigo";
}

// The guides `onde` chooses (over C or H, with its parameters), then their lines and expenses
// where the origin has them, one statement each.
Leitura leGuias(DbConnection &conn, Origem origem, const QString &onde, const QVariantMap &parametros)
{
    const QString tipo = LoteAntigo::tipoLote(origem);
    const auto comando = [&](const QString &sql) {
        SqlComando c = SqlComando::seleciona(conn, sql);
        for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
            c.param(p.key(), p.value());
        return c;
    };
    Leitura l;
    l.guias = linhas(comando(GuiaDominios::guiasAntigasSql(tipo, onde)));
    if (l.guias.isEmpty() || origem == Origem::Consulta)
        return l;
    l.linhas = porGuia(comando(GuiaDominios::linhasAntigasSql(tipo, onde)), chaveGuia(origem));
    if (origem == Origem::SADT)
        l.despesas = porGuia(comando(GuiaDominios::despesasAntigasSql(onde)), chaveGuia(origem));
    return l;
}

QString numeroDaGuia(Origem origem, const Linha &g)
{
    return Valor::aparado(g.value(LoteAntigo::honorario(origem) ? "Hon_NumGuia" : "Con_NumGuia"));
}

// The guide into the message as the lot file carries it: a red line for each value it needs and
// lacks. This is the one list of what each element needs, for the export and the inclusion alike.
void escreveGuia(Escrita &e, Origem origem, const Leitura &l, const Linha &g, const Clinica &cli,
                 const QString &validaPrestador)
{
    const qint64 chave = g.value(chaveGuia(origem)).toLongLong();
    if (LoteAntigo::honorario(origem))
        guiaHonorario(e, g, l.linhas.value(chave));
    else if (origem == Origem::Consulta)
        guiaConsulta(e, g, cli, validaPrestador);
    else
        guiaSADT(e, g, l.linhas.value(chave), l.despesas.value(chave), validaPrestador);
}

// The coded values of the guide the version (1..6) refuses, wherever the file takes them from
// (the guide, its lines and expenses, the doctor registry), as lot messages.
QStringList codigosRecusados(Origem origem, const Leitura &l, const Linha &g, int versao)
{
    const qint64 chave = g.value(chaveGuia(origem)).toLongLong();
    GuiaDominios::Dados d;
    d.guia = g.mapa();
    for (const Linha &x : l.linhas.value(chave))
        d.linhas << x.mapa();
    for (const Linha &x : l.despesas.value(chave))
        d.despesas << x.mapa();
    const QString numero = numeroDaGuia(origem, g);
    const QString paciente = Valor::aparado(g.value("Pac_Nome"));
    QStringList l2;
    for (const GuiaDominios::Falha &f : GuiaDominios::confereAntiga(LoteAntigo::tipoLote(origem), d, versao))
        l2 << GuiaDominios::mensagemLote(numero, paciente, f);
    return l2;
}

Clinica clinicaDe(const QList<Linha> &guias)
{
    Clinica cli;
    if (!guias.isEmpty()) {
        cli.cnpjCpf = guias.first().value("Clinica_CNPJ_CPF").toString();
        cli.nome = guias.first().value("Clinica_Nome").toString();
        cli.cnes = guias.first().value("Clinica_RegANS").toString();
    }
    return cli;
}

TissMensagem::Raiz raizDa(const TissVersaoLote &versao)
{
    return versao.codigo == 6 ? TissMensagem::Raiz::Antiga305 : TissMensagem::Raiz::Localizada;
}

// ---- the run ---------------------------------------------------------------------------

QString mensagemStatus()
{
    return QStringLiteral("Falha ao alterar lote.");
}

Resultado fim(Tipo tipo, QList<LinhaLog> log, const QString &mensagem, const QString &titulo, bool erro)
{
    Resultado r;
    r.tipo = tipo;
    r.linhas = std::move(log);
    r.mensagem = mensagem;
    r.titulo = titulo;
    r.erro = erro;
    return r;
}

Resultado umaVez(DbConnection &conn, const Pedido &pedido)
{
    const bool honorario = LoteAntigo::honorario(pedido.origem);
    const auto progresso = [&](int valor, int maximo) {
        if (pedido.progresso)
            pedido.progresso(valor, maximo);
    };
    const QString recusa = honorario ? QStringLiteral("Verifique os problemas encontrado.")
                                     : QStringLiteral("Verifique os error encontrados.");
    const QString tituloRecusa = honorario ? QStringLiteral("DORIMAN") : QStringLiteral("DORMIAN");
    QList<LinhaLog> log;
    QElapsedTimer relogio;
    relogio.start();
    // the time since the last mark goes to `parte` of the request's times, if it has them
    const auto marca = [&](qint64 Tempos::*parte) {
        const qint64 agora = relogio.nsecsElapsed();
        if (pedido.tempos)
            pedido.tempos->*parte += agora;
        relogio.start();
    };

    const auto versao = TissVersaoLote::doTexto(pedido.versao);
    if (!versao || versao->familia4() || !kVersoes.contains(pedido.versao))
        return fim(Tipo::Recusado, log, QStringLiteral("Versão do TISS do convênio inválida: ") + pedido.versao + QLatin1Char('.'),
                   LoteAntigo::kTitulo, false);

    TransactionGuard tx(conn);
    // the lot, this clinic's, locked until the end: two desks never export it at once
    const QVariant lote = SqlComando::seleciona(conn, QStringLiteral("SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho "
                                                                     "WHERE Cli_ID = :cli AND Lot_Cod = :lote "
                                                                     "AND Lot_Tipo = :tipo FOR UPDATE"))
                              .param(QStringLiteral("cli"), pedido.cliId)
                              .param(QStringLiteral("lote"), pedido.lote)
                              .param(QStringLiteral("tipo"), LoteAntigo::tipoLote(pedido.origem))
                              .primeiroValor();
    if (lote.isNull())
        return fim(Tipo::Recusado, log, QStringLiteral("O lote não foi encontrado; ele pode ter sido apagado em outra estação."),
                   LoteAntigo::kTitulo, false);

    // the lot's guides, lines and expenses in one statement each, grouped by guide; the clinic's
    // own data comes with every guide row (the first one's is read)
    const Leitura leitura = leGuias(conn, pedido.origem, doLoteOnde(pedido.origem),
                                    {{QStringLiteral("cli"), pedido.cliId}, {QStringLiteral("lote"), pedido.lote}});
    const QList<Linha> &guias = leitura.guias;
    const Clinica cli = clinicaDe(guias);
    const int maximo = int(guias.size()) + 10;
    marca(&Tempos::leitura);
    progresso(0, maximo);

    const QString numeroLote = QString::number(pedido.lote);
    if (guias.isEmpty() || guias.size() > TissMensagem::kMaxGuias) {
        log.append({Cor::Vermelho, guias.isEmpty() ? QStringLiteral("O lote não possui guias.")
                                                   : QStringLiteral("O lote possui mais de 100 guias.")});
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    }

    // the header's provider: a fee lot's from its first guide's executing party, the others'
    // from the clinic's code at the operator, else the clinic's CNPJ or CPF
    const Linha &primeira = guias.first();
    TissMensagem::Cabecalho cab;
    if (honorario) {
        const Id id = TissFormato::identidade(primeira.value("Hon_ContratadoExecutanteCNPJ"));
        if (!id.valor.isEmpty())
            cab.prestador = id;
    } else {
        cab.prestador = TissMensagem::identidadeNovoLote(primeira.value("Op_CodOP").toString(), cli.cnpjCpf);
    }
    const QString regAns = Valor::aparado(primeira.value("Op_RegANS"));
    cab.registroANS = regAns;
    cab.numeroLote = numeroLote;
    const QString validaPrestador = cab.prestador && !cab.prestador->valor.isEmpty() ? textoIdentidade(*cab.prestador) : QString();
    TissMensagem msg(*versao, cab, raizDa(*versao));
    Escrita e(msg, log);
    for (const TissProblema &p : msg.problemas()) {
        if (p.onde.isEmpty())
            e.vermelho(p.texto);
    }
    e.linha(Cor::Verde, QStringLiteral("Envio de Lote numero: ") + numeroLote
                            + (honorario ? QStringLiteral("na versão: 3.00.XX do prestador de: ")
                                         : QStringLiteral("na versão: 3.02.0X do prestador de: "))
                            + validaPrestador + QStringLiteral(" para operadora de registro: ") + regAns);
    progresso(honorario ? 3 : 5, maximo);
    int passo = honorario ? 3 : 5;
    // every guide written with what it lacks, then the codes the version refuses: both kinds
    // are listed, whichever comes first
    for (const Linha &g : guias) {
        escreveGuia(e, pedido.origem, leitura, g, cli, validaPrestador);
        for (const QString &c : codigosRecusados(pedido.origem, leitura, g, versao->codigo))
            e.vermelho(c);
        progresso(++passo, maximo);
    }
    if (!e.valida())
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    marca(&Tempos::montagem);

    // the schema's check before a number is taken: a red line for each element it refuses
    const TissMensagem::Conferencia conferencia = msg.confereEsquema();
    marca(&Tempos::validacao);
    if (!conferencia.valida()) {
        if (!conferencia.falha.isEmpty())
            e.vermelho(conferencia.falha);
        for (const TissProblema &p : conferencia.problemas)
            e.vermelho(p.linha());
        return fim(Tipo::Recusado, log, recusa, tituloRecusa, false);
    }

    if (myProcs::CriaDirXML(pedido.operadora) == QLatin1String("F"))
        return fim(Tipo::Pasta, log, QStringLiteral("Não foi possível criar o diretório."), QStringLiteral("DORMIAN"), true);
    progresso(passo + 3, maximo);

    // the clinic's next number: one statement takes it and gives it back (as the statement's
    // LAST_INSERT_ID), the row locked to the commit, so two desks never share one; a rollback
    // gives it back
    const qint64 numero =
        SqlComando::comando(conn, QStringLiteral("INSERT INTO vestrel35_clientes.lotes_sequencia (Cli_ID, Lt_Seq) "
                                                 "VALUES (:cli, LAST_INSERT_ID(1)) "
                                                 "ON DUPLICATE KEY UPDATE Lt_Seq = LAST_INSERT_ID(Lt_Seq + 1)"))
            .param(QStringLiteral("cli"), pedido.cliId)
            .executaNovaChave();
    if (numero <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o número do lote."));

    relogio.start();
    const TissMensagem::Arquivo arq = msg.prepara(numero, Clock::now());
    const QString pasta = Folders::xmlDir() + QLatin1Char('/');
    const QString final = pasta + arq.nome;
    // the file complete, synced and in place before the lot is marked: a lot the database calls
    // exported always has its file; it goes again unless the commit is made
    bool guardado = false;
    const auto removeArquivo = qScopeGuard([&] {
        if (!guardado)
            QFile::remove(final);
    });
    if (const QString falha = LoteGravacao::escreveArquivo(msg, final); !falha.isEmpty()) {
        qWarning("%s", qPrintable(falha));
        return fim(Tipo::Falha, log, falha, LoteAntigo::kTitulo, true);
    }
    marca(&Tempos::hashGravacao);
    progresso(passo + 5, maximo);

    try {
        const int feitas = SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.lotes_cabecalho"))
                               .valor(QStringLiteral("Lot_Status"), QStringLiteral("P"))
                               .onde(QStringLiteral("Cli_ID = :cli AND Lot_Cod = :lote"))
                               .param(QStringLiteral("cli"), pedido.cliId)
                               .param(QStringLiteral("lote"), pedido.lote)
                               .executa();
        if (feitas != 1)
            return fim(Tipo::Status, log, mensagemStatus(), LoteAntigo::kTitulo, true);
    } catch (const EDatabaseError &erro) {
        if (DbConnection::isConflict(erro.nativeCode()))
            throw;
        return fim(Tipo::Status, log, mensagemStatus(), LoteAntigo::kTitulo, true);
    }
    tx.commit();
    guardado = true;
    progresso(maximo, maximo);

    Resultado r = fim(Tipo::Gravado, log, QStringLiteral("Arquivo criado no diretório: ") + pasta, LoteAntigo::kTitulo, false);
    r.pasta = pasta;
    r.arquivo = final;
    r.numero = numero;
    return r;
}

} // namespace

QStringList leiturasDoLote(Origem origem)
{
    const QString tipo = LoteAntigo::tipoLote(origem);
    const QString onde = doLoteOnde(origem);
    QStringList l{GuiaDominios::guiasAntigasSql(tipo, onde)};
    if (origem != Origem::Consulta)
        l << GuiaDominios::linhasAntigasSql(tipo, onde);
    if (origem == Origem::SADT)
        l << GuiaDominios::despesasAntigasSql(onde);
    return l;
}

QHash<qint64, QString> recusasNaInclusao(DbConnection &conn, qint64 cliId, Origem origem, qint64 opId,
                                         const QList<qint64> &guias)
{
    QHash<qint64, QString> recusas;
    if (guias.isEmpty())
        return recusas;
    DbConnection::Lease lease(conn);
    // the operator's 3.x version; on none or a 4.x one the codes wait for the version the export
    // is given, and what the guides need is checked as 3.05.00 writes it
    const int versaoOp = GuiaDominios::versaoAntigaDaOperadora(conn, cliId, opId);
    const QString semCodigos = versaoOp != 0 ? GuiaDominios::semAcesso(versaoOp) : QString();
    const auto versao = TissVersaoLote::doTexto(versaoOp != 0 ? kVersoes.at(versaoOp - 1) : kVersoes.last());
    QVariantList ids;
    for (const qint64 g : guias)
        ids << g;
    const Leitura leitura =
        leGuias(conn, origem,
                LoteAntigo::honorario(origem) ? QStringLiteral("H.Cli_ID = :cli AND H.Hon_Codigo IN (:gus)")
                                              : QStringLiteral("C.Cli_ID = :cli AND C.Con_Codigo IN (:gus)"),
                {{QStringLiteral("cli"), cliId}, {QStringLiteral("gus"), ids}});
    if (leitura.guias.isEmpty())
        return recusas;
    TissMensagem::Cabecalho cab;
    cab.registroANS = Valor::aparado(leitura.guias.first().value("Op_RegANS"));
    cab.numeroLote = QStringLiteral("0");
    TissMensagem msg(*versao, cab, raizDa(*versao));
    QList<LinhaLog> log;
    Escrita e(msg, log);
    e.semNumeroDaGuia();
    const Clinica cli = clinicaDe(leitura.guias);
    for (const Linha &g : leitura.guias) {
        const qsizetype antes = log.size();
        escreveGuia(e, origem, leitura, g, cli, QString());
        const QString prefixo =
            QStringLiteral("Guia %1 - %2: ").arg(numeroDaGuia(origem, g), Valor::aparado(g.value("Pac_Nome")));
        QStringList textos;
        for (qsizetype i = antes; i < log.size(); ++i)
            if (log.at(i).cor == Cor::Vermelho)
                textos << prefixo + log.at(i).texto.trimmed();
        if (!semCodigos.isEmpty())
            textos << semCodigos;
        else if (versaoOp != 0)
            textos << codigosRecusados(origem, leitura, g, versaoOp);
        if (!textos.isEmpty())
            recusas.insert(g.value(chaveGuia(origem)).toLongLong(), textos.join(QLatin1Char('\n')));
    }
    return recusas;
}

Resultado exporta(DbConnection &conn, const Pedido &pedido)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] { return umaVez(conn, pedido); });
}

} // namespace LoteAntigoExportacao
