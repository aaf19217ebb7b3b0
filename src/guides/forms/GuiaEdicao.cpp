/*
 * Turns a click on a guide field into one stored change. A handler asks the user first and then
 * gives `Editor::altera` a `Calculo`, a function that receives the guide as locked and returns the
 * columns, lines and log texts to write. The answer is copied into that function, while the old
 * texts quoted by the prompt, picker, procedure and contractor logs are read from the locked guide
 * and not from the screen. An AppError thrown inside the function refuses the change. The
 * functions that build a `Calculo` open no dialog, so they can also be run without one.
 */
#include "GuiaEdicao.h"

#include "GuiaTela.h"

#include "AppError.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "GuiaConsultaRegras.h"
#include "GuiaEditorV400.h"
#include "GuiaLarguras.h"
#include "GuiasDados.h"
#include "GuiasGeracao.h"
#include "Session.h"
#include "frmCadastroPacientes.h"
#include "SeletorTexto.h"
#include "frmIndicacaoAcidente.h"
#include "frmIndicadorCoberturaEspecial.h"
#include "frmObservacaoJustificativa.h"
#include "frmRegimeInternacao.h"
#include "frmSaudeOcupacional.h"
#include "frmSelecionaProcedimentoConsulta.h"
#include "frmTipodeConsulta.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>

namespace GuiaEdicao {

// The labels are found by their exact caption, so this has to run after the editor has built its
// sections, and a caption that isn't found is skipped silently. The names given here replace the
// "txt" and "lbl" ones set while building.
void nomeiaComponentes(const TGuiaEditorV400 &editor)
{
    const QList<QPair<const char *, const char *>> valores{
        {"Nº Guia Prestador:", "DBText6"},      {"Nº Guia operadora:", "DBText7"},
        {"Nome Social:", "DBText11"},           {"Indicador de cobertura especial:", "DBText20"},
        {"Tipo de Consulta:", "DBText24"},      {"Atendimento a Recém Nato:", "DBText25"},
        {"Código do Procedimento:", "DBText26"}};
    for (const auto &[l, nome] : valores)
        if (QLabel *w = editor.valor(QString::fromUtf8(l)))
            w->setObjectName(QString::fromLatin1(nome));
    // These fields take the name on the caption label, the ones above on the value label.
    const QList<QPair<const char *, const char *>> legendas{
        {"Indicação de acidente (acidente ou doença relacionada):", "Label21"},
        {"Regime de atendimento:", "Label23"},
        {"Saúde Ocupacional:", "Label24"},
        {"Nome:", "Label7"}};
    for (const auto &[l, nome] : legendas)
        if (QLabel *w = editor.legenda(QString::fromUtf8(l)))
            w->setObjectName(QString::fromLatin1(nome));
}

namespace {

// Null and empty text are treated alike from here on.
QString textoGuardado(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

Prompt promptPrestador()
{
    // Prompt is filled by position, the last two values being numeroOperadora and unicoNaClinica.
    // regra and aceitaVazio keep their defaults, so an empty answer changes nothing.
    return {QStringLiteral("Código do prestador"),
            QStringLiteral("Informe o código do prestador, tamanho máximo 20."),
            20,
            QStringLiteral("NumGuiaPrestador"),
            QStringLiteral("Alterou o código do prestador de: "),
            false,
            true};
}

Prompt promptOperadora()
{
    // The two flags are the reverse of the provider prompt's: the number rules run before the
    // change starts, and no clinic-wide check runs inside it.
    return {QStringLiteral("Código da Operadora"),
            QStringLiteral("Informe o código da operadora, tamanho máximo 20."),
            20,
            QStringLiteral("NumGuiaOperadora"),
            QStringLiteral("Alterou o código da operadora de: "),
            true,
            false};
}

Prompt promptNomeSocial()
{
    // the prompt's text as the users know it; the column holds 70
    return {QStringLiteral("Nome Social"),
            QStringLiteral("Informe o nome social, tamanho máximo 20."),
            70,
            QStringLiteral("NomeSocial"),
            QStringLiteral("Alterou o nome social de: "),
            false,
            false};
}

QString mensagemLimite(int limite)
{
    return QStringLiteral("O tamanho máximo para este campo é de %1.").arg(limite);
}

QString mensagemNumeroEmUso()
{
    return meusProcedimentos::mensagemNumeroEmUso();
}

// Everything is captured by copy, so the returned function can run after the caller's variables
// are gone. alvo.conn is a pointer and must still be valid at that moment.
GuiaAlteracao::Calculo calculoPrompt(const GuiaAlteracao::Alvo &alvo, const Prompt &p, const QString &valor)
{
    return [alvo, p, valor](const GuiaAlteracao::GuiaTravada &g) {
        if (p.unicoNaClinica) {
            // the provider number: the clinic's numbering lock (the generator's), held to the end of
            // the change, then the clinic's other guides and the numbers the generator handed out
            meusProcedimentos::travaNumeracao(*alvo.conn, alvo.cliId);
            // Asked only once the numbering lock is held: two users typing the same number could
            // otherwise both find it free and both write it.
            if (meusProcedimentos::numeroPrestadorOcupado(*alvo.conn, alvo.cliId, valor, alvo.guId,
                                                          g.texto(QStringLiteral("NumGuiaPrestador"))))
                throw AppError(mensagemNumeroEmUso());
        }
        GuiaAlteracao::Alteracao a;
        // The old value comes from the locked row, so the log names what was really replaced even
        // when the screen was behind.
        a.log << p.log + g.texto(p.coluna) + QStringLiteral(" para: ") + valor;
        a.colunas[p.coluna] = valor;
        return a;
    };
}

// The answer passes the checks in a fixed order: empty, length, the operator's number rules, then
// the prompt's own rule. The first refusal ends it and nothing is written; an empty answer ends it
// without a message. After the checks the result is whatever altera returns.
bool prompt(const Editor &e, const Prompt &p, const GuiaRegras::Restricoes &restricoes)
{
    QString valor = textoGuardado(e.guia.value(p.coluna));
    if (!Dialogs::inputQuery(p.caption, p.texto, valor))
        return false; // cancelled: nothing changes
    // Trimming comes before the length check, so 20 characters and a trailing space still fit a
    // limit of 20, while 21 characters are refused.
    valor = valor.trimmed();
    if (valor.isEmpty() && !p.aceitaVazio)
        return false;
    if (valor.size() > p.limite) {
        GuiaAlteracao::aviso(mensagemLimite(p.limite));
        return false;
    }
    if (p.numeroOperadora) {
        // Several rules can fail at once; the user sees the first and meets the next one on
        // another try.
        const QStringList falhas = GuiaRegras::falhasNumeroOperadora(valor, restricoes);
        if (!falhas.isEmpty()) {
            GuiaAlteracao::aviso(falhas.first());
            return false;
        }
    }
    // The rule is optional and has to be tested for, since calling an empty std::function throws.
    if (p.regra) {
        const QString falha = p.regra(valor);
        if (!falha.isEmpty()) {
            GuiaAlteracao::aviso(falha);
            return false;
        }
    }
    return e.altera(calculoPrompt(e.alvo, p, valor));
}

// The picker runs to its end before altera is called, so the change doesn't begin while the user
// is still choosing.
bool seletor(const Editor &e, const CriaSeletor &cria, const QString &coluna, const QString &log,
             const OpcoesSeletor &opcoes)
{
    // The optional keeps "closed without a choice" apart from an accepted empty text, which is
    // written unless vazioNaoAltera is set.
    std::optional<QString> escolha;
    TSeletorTexto *picker = cria(textoGuardado(e.guia.value(coluna)));
    // a coded picker offers only what the guide's TISS version accepts
    if (auto *codigos = dynamic_cast<TCodigoSeletor *>(picker))
        codigos->restringeVersao(e.guia.value(QStringLiteral("VersaoTISS")).toInt());
    // The answer is copied out inside the callback, because the picker must not be used once
    // execModal has returned.
    Forms::execModal(picker, [&](TSeletorTexto &p, int) { escolha = p.escolha(); });
    // closed by "Fechar" or by its window button: nothing changes
    if (!escolha)
        return false;
    const QString novo = *escolha;
    if (opcoes.vazioNaoAltera && novo.trimmed().isEmpty())
        return false;
    // Copied on its own so that the function below doesn't hold on to `opcoes`, a reference that
    // may be bound to the default temporary.
    const auto completa = opcoes.completa;
    return e.altera([coluna, log, novo, completa](const GuiaAlteracao::GuiaTravada &g) {
        GuiaAlteracao::Alteracao a;
        a.log << log + g.texto(coluna) + QStringLiteral(" para: ") + novo;
        a.colunas[coluna] = novo;
        // Runs after the column and its log line are set, so it can add to them or replace them
        // within the same change.
        if (completa)
            completa(g, novo, a);
        return a;
    });
}

// This list and the branches of seletorDoItem have to stay in step: a name listed here without a
// branch there would just return false.
QStringList itensDosSeletores()
{
    return {QStringLiteral("IndicacaoAcidenteD"), QStringLiteral("CoberturaEspecialD"),
            QStringLiteral("RegimeAtendimentoD"), QStringLiteral("SaudeOcupacionalD"), QStringLiteral("TipoConsultaD"),
            QStringLiteral("ObservacaoJustificativa")};
}

// The item is the name used by the view, which can differ from the stored column: "TipoConsultaD"
// is clicked, TipoConsulta is written. The lambdas capture `e` by reference, which holds because
// seletor calls them before it returns. False means an unknown item as well as a picker that
// changed nothing.
bool seletorDoItem(const Editor &e, const QString &item)
{
    if (item == QLatin1String("IndicacaoAcidenteD"))
        return seletor(e, [&e](const QString &a) { return new TIndicacaoAcidente(a, e.janela); },
                       QStringLiteral("IndicacaoAcidente"), QStringLiteral("Alterou a indicação de acidente de: "));
    if (item == QLatin1String("CoberturaEspecialD"))
        return seletor(e, [&e](const QString &a) { return new TIndicadorCoberturaEspecial(a, e.janela); },
                       QStringLiteral("CoberturaEspecial"),
                       QStringLiteral("Alterou o indicador de cobertura especial de: "));
    if (item == QLatin1String("RegimeAtendimentoD"))
        return seletor(e, [&e](const QString &a) { return new TRegimeInternacao(a, e.janela); },
                       QStringLiteral("RegimeAtendimento"), QStringLiteral("Alterou o regime de atendimento de: "));
    if (item == QLatin1String("SaudeOcupacionalD"))
        return seletor(e, [&e](const QString &a) { return new TSaudeOcupacional(a, e.janela); },
                       QStringLiteral("SaudeOcupacional"), QStringLiteral("Alterou a Saúde Ocupacional de: "));
    if (item == QLatin1String("TipoConsultaD"))
        return seletor(e, [&e](const QString &a) { return new TTipodeConsulta(a, e.janela); },
                       QStringLiteral("TipoConsulta"), QStringLiteral("Alterou o tipo de consulta de: "));
    if (item == QLatin1String("ObservacaoJustificativa"))
        return seletor(e, [&e](const QString &a) { return new TObservacaoJustificativa(a, e.janela); },
                       QStringLiteral("ObservacaoJustificativa"),
                       QStringLiteral("Alterou a Observação/Justificativa de: "));
    return false;
}

// Any value other than "N" counts as Sim. The test has to match the one in recemNato, or the
// question would announce a different change from the one written.
QString perguntaRecemNato(const QString &atual)
{
    return atual == QLatin1String("N") ? QStringLiteral("Alterar recem nascido de Não para Sim?")
                                       : QStringLiteral("Alterar recem nascido de Sim para Não?");
}

bool recemNato(const Editor &e, const QString &caption)
{
    const QString atual = textoGuardado(e.guia.value(QStringLiteral("AtendimentoRN")));
    if (Dialogs::messageBox(perguntaRecemNato(atual), caption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return false;
    // The direction is settled from the row the question was asked about and is not worked out
    // again under the lock, so what is written is what the user agreed to.
    const bool paraSim = atual == QLatin1String("N");
    return e.altera([paraSim](const GuiaAlteracao::GuiaTravada &) {
        GuiaAlteracao::Alteracao a;
        if (paraSim) {
            a.log << QStringLiteral("Alterou o recem nascido de: NÃO para: SIM. ");
            a.colunas[QStringLiteral("AtendimentoRN")] = QStringLiteral("S");
        } else {
            a.log << QStringLiteral("Alterou o recem nascido de: SIM para: NÃO. ");
            a.colunas[QStringLiteral("AtendimentoRN")] = QStringLiteral("N");
        }
        return a;
    });
}

// Makes one line out of the price-table row and the appointment's data. The same set of columns
// serves for a new line and for an altered one, so both end up with the same content.
GuiaAlteracao::Calculo calculoProcedimento(const QSqlRecord &proc, const DadosProcedimento &d)
{
    return [proc, d](const GuiaAlteracao::GuiaTravada &g) {
        const QVariantMap preco = GuiaConsultaRegras::precoLinha(proc);
        QVariantMap colunas{
            {QStringLiteral("TipoItem"), QStringLiteral("P")},
            {QStringLiteral("DataRealizacao"), d.data},
            {QStringLiteral("Tabela"), proc.value(QStringLiteral("Pro_TabelaTISS"))},
            {QStringLiteral("CodigoProcedimento"), proc.value(QStringLiteral("Pro_Codigo"))},
            {QStringLiteral("Descricao"), proc.value(QStringLiteral("Pro_Nome"))},
            {QStringLiteral("Qtde"), 1},
            {QStringLiteral("Med_ID"), d.medId},
            {QStringLiteral("NomeProfissional"), d.medNome},
        };
        // The price columns go in last: a key that is also in the list above takes the price's
        // value.
        for (auto it = preco.cbegin(); it != preco.cend(); ++it)
            colunas.insert(it.key(), it.value());
        GuiaAlteracao::Alteracao a;
        QString antiga;
        // Without lines the guide gets a new one and the log quotes an empty old text. Otherwise
        // the first line is overwritten, found by its GuiProcedID, and further lines are left
        // alone.
        if (g.linhas.isEmpty()) {
            a.linhasNovas << colunas;
        } else {
            const QSqlRecord primeira = g.linhas.first();
            antiga = textoGuardado(primeira.value(QStringLiteral("Descricao")));
            a.linhasAlteradas << GuiaAlteracao::LinhaAlterada{primeira.value(QStringLiteral("GuiProcedID")).toLongLong(),
                                                              colunas};
        }
        // the guide's totals are the line's value
        a.colunas[QStringLiteral("VrTotalProced")] = preco.value(QStringLiteral("VrTotal"));
        a.colunas[QStringLiteral("VrTotalGerarl")] = preco.value(QStringLiteral("VrTotal"));
        a.log << QStringLiteral("Alterou a consulta de: ") + antiga + QStringLiteral(" para \r\n")
                     + proc.value(QStringLiteral("Pro_Nome")).toString();
        return a;
    };
}

bool procedimento(const Editor &e, const DadosProcedimento &d)
{
    // the line's current code
    frmSelecionaProcedimentoConsulta::Abertura abertura{.ProOpID = d.opId, .ProCodificaTabela = d.codificaTabela};
    // Read from the database and not from the shown row, so the picker starts on the stored code.
    // A guide without lines leaves ProCodigoSelecCST at its default.
    const GuiaAlteracao::GuiaTravada agora = GuiaAlteracao::le(e.alvo);
    if (!agora.linhas.isEmpty())
        abertura.ProCodigoSelecCST = textoGuardado(agora.linhas.first().value(QStringLiteral("CodigoProcedimento")));
    std::optional<QString> escolha;
    Forms::execModal(new TSelecionaProcedimentoConsulta(abertura, e.janela),
                     [&](TSelecionaProcedimentoConsulta &f, int) { escolha = f.escolha(); });
    if (!escolha)
        return false;
    // The picker's answer is used only to know that something was chosen. The row itself is the
    // one the shared dataset is on, so nothing may move that dataset between the picker and this
    // read.
    Dataset *ds = DmClinica->dsLocalizarProced;
    const QSqlRecord proc = GuiasDados::registro(*ds, {QStringLiteral("Pro_TabelaTISS"), QStringLiteral("Pro_Codigo"),
                                                       QStringLiteral("Pro_Nome"), QStringLiteral("Pro_VrMedico"),
                                                       QStringLiteral("pro_UcoValor")});
    return e.altera(calculoProcedimento(proc, d));
}

QString mensagemSemCarteira()
{
    return QStringLiteral("Nenhuma das carteirinhas cadastradas é a utilizada no agendamento da consulta, os dados "
                          "não serão alterados.");
}

// A refusal throws before the Alteracao is returned, so a name is not stored when the card lookup
// or a width check fails.
GuiaAlteracao::Calculo calculoPaciente(const QSqlRecord &consulta)
{
    return [consulta](const GuiaAlteracao::GuiaTravada &) {
        const QString nome = consulta.value(QStringLiteral("Pac_Nome")).toString();
        GuiaLarguras::confere(nome, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));
        GuiaAlteracao::Alteracao a;
        a.colunas[QStringLiteral("NomePaciente")] = nome;
        // With Op_Particular "S" no card is looked up and the guide's card columns keep what they
        // hold.
        if (consulta.value(QStringLiteral("Op_Particular")).toString() != QLatin1String("S")) {
            const GuiaConsultaRegras::Carteira k = GuiaConsultaRegras::carteira(consulta);
            if (!k.achada)
                throw AppError(mensagemSemCarteira());
            GuiaLarguras::confere(k.numero.toString(), QStringLiteral("Número da carteira"),
                                  QStringLiteral("NumCarteira"));
            a.colunas[QStringLiteral("NumCarteira")] = k.numero;
            a.colunas[QStringLiteral("ValidadeCarteira")] = k.validade;
        }
        return a;
    };
}

// The shared dataset is put on the patient before the form is created, and the search text is set
// before execModal, which doesn't return until the form is closed.
void abreCadastroPaciente(QWidget *pai, DbConnection &conn, const QVariant &pacCodigo, const QString &nome)
{
    GuiasDados::abrePacienteNoCadastro(conn, *DmClinica->dsVestrelPaciente, Session.cliId(), pacCodigo);
    auto *cadastro = new TCadastroPacientes({.OrigemChamadaCADPAC = frmCadastroPacientes::Origem::AlterarAgenda}, pai);
    cadastro->editLocalizar->setText(nome);
    Forms::execModal(cadastro);
}

// Filled by position: the code, name and CNES columns, then the log text. Swapping two of them
// would still compile and would write to the wrong column.
Destino localAtendimento()
{
    return {QStringLiteral("ContratadoSolOperadora"), QStringLiteral("NomeContratadoSol"),
            QStringLiteral("CnesSolicitante"),
            QStringLiteral("Alterou o profissional contratado (Local de atendimento) de: ")};
}

Destino executante()
{
    return {QStringLiteral("CodigoOperadora"), QStringLiteral("NomeContratadoExecutante"),
            QStringLiteral("CnesExecutante"), QStringLiteral("Alterou o executante de: ")};
}

// The widths are looked up under the executant's columns for both destinations, so
// calculoContratado holds the place of care to the same limits. The checks run in the order code,
// name, CNES, and the first value that is too long is the one named.
void confereContratado(const QString &codigo, const QString &nome, const QString &cnes)
{
    // the register holds longer values than the guide: refused, naming the field
    GuiaLarguras::confere(codigo, QStringLiteral("Cód Op ou CNPJ"), QStringLiteral("CodigoOperadora"));
    GuiaLarguras::confere(nome, QStringLiteral("Contratado"), QStringLiteral("NomeContratadoExecutante"));
    GuiaLarguras::confere(cnes, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
}

GuiaAlteracao::Calculo calculoContratado(const Destino &d, const QString &codigo, const QString &nome,
                                         const QString &cnes)
{
    return [d, codigo, nome, cnes](const GuiaAlteracao::GuiaTravada &g) {
        confereContratado(codigo, nome, cnes);
        GuiaAlteracao::Alteracao a;
        // Code, name and CNES change together, but the log line quotes the old and new name alone.
        a.log << d.log + g.texto(d.nome) + QStringLiteral(" para: ") + nome;
        a.colunas[d.codigo] = codigo;
        a.colunas[d.nome] = nome;
        a.colunas[d.cnes] = cnes;
        return a;
    };
}

} // namespace GuiaEdicao
