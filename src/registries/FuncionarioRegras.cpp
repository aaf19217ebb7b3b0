/*
 * Holds the table of employee rights and the checks made on an employee's login hours, name and
 * e-mail. The checks are pure functions of their arguments: the verifica functions answer with a
 * refusal or nullopt, janelaCorreta with a plain yes or no. The table is the one piece of shared
 * data, and it is constant.
 */
#include "FuncionarioRegras.h"

#include "myProcsTexto.h"

namespace FuncionarioRegras {

const QList<Direito> &direitos()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers. The group comes from the entry and not from the column's prefix: FunRArquivo
    // belongs to the forms.
    static const QList<Direito> lista = {
        {QStringLiteral("Fun_Medico"), Grupo::Formularios, QStringLiteral("Acesso ao cadastro de Médicos")},
        {QStringLiteral("Fun_Operadora"), Grupo::Formularios, QStringLiteral("Acesso ao cadastro de Operadoras")},
        {QStringLiteral("Fun_Tabela"), Grupo::Formularios,
         QStringLiteral("Acesso ao cadastro de Tabelas de Operadoras")},
        {QStringLiteral("Fun_Faturamento"), Grupo::Formularios, QStringLiteral("Acesso ao Faturamento")},
        {QStringLiteral("Fun_Financeiro"), Grupo::Formularios, QStringLiteral("Acesso ao Financeiro")},
        {QStringLiteral("Fun_Fornecedor"), Grupo::Formularios, QStringLiteral("Acesso ao Fornecedor")},
        {QStringLiteral("Fun_FinanceiroCadastroPac"), Grupo::Formularios,
         QStringLiteral("Acesso ao Financeiro no cadastro do paciente")},
        {QStringLiteral("FunRArquivo"), Grupo::Formularios,
         QStringLiteral("Acesso ao Arquivo (Somente aos arquivos que incluiu)")},
        {QStringLiteral("FunRAtendimento"), Grupo::Relatorios, QStringLiteral("Atendimento")},
        {QStringLiteral("FunRFinanceiro"), Grupo::Relatorios, QStringLiteral("Financeiro")},
        {QStringLiteral("FunRFaturamento"), Grupo::Relatorios, QStringLiteral("Faturamento")},
        {QStringLiteral("FunRImplantes"), Grupo::Relatorios, QStringLiteral("Implantes")},
        {QStringLiteral("FunRCaixaDia"), Grupo::Relatorios, QStringLiteral("Caixa do Dia")},
    };
    return lista;
}

QString legendaGrupo(Grupo grupo)
{
    return grupo == Grupo::Formularios ? QStringLiteral("Formulários:") : QStringLiteral("Relatórios:");
}

bool concedido(const QString &valor)
{
    // The comparison is exact: "x" or "X " is not granted.
    return valor == Concedido;
}

QTime inicioProposto()
{
    return QTime(7, 0);
}

QTime fimProposto()
{
    return QTime(19, 0);
}

bool janelaCorreta(bool limitado, const QTime &inicio, const QTime &fim)
{
    // Without a limit, a single leftover time is enough to refuse the window.
    if (!limitado)
        return !inicio.isValid() && !fim.isValid();
    // Both times belong to one day, so a window across midnight such as 22:00 to 06:00 is refused.
    return inicio.isValid() && fim.isValid() && inicio <= fim;
}

std::optional<Recusa> verificaNome(const QString &nome)
{
    if (myProcs::Alltrim(nome).isEmpty())
        return Recusa{QStringLiteral("Fun_Nome"), QStringLiteral("Informe o nome do funcionário.")};
    return std::nullopt;
}

std::optional<Recusa> verificaEmail(const QString &email)
{
    // Blank is tested first so that it gets its own message, told as information because erro
    // keeps its default of false.
    if (myProcs::Alltrim(email).isEmpty())
        return Recusa{QStringLiteral("Fun_EMail"), QStringLiteral("Informe um e-mail válido.")};
    // The address is passed as typed, not trimmed; trimming served only the blank test.
    if (!myProcs::ValidarEMail(email))
        return Recusa{QStringLiteral("Fun_EMail"), QStringLiteral("O e-mail informado não é válido."), true};
    return std::nullopt;
}

} // namespace FuncionarioRegras
