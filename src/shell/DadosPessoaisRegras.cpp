/*
 * Checks a form's values in a fixed order and stops at the first refusal, which carries the column
 * and the text to show. The password rule yields an enum, and its text is looked up separately.
 */
#include "DadosPessoaisRegras.h"

#include "myProcsTexto.h"

namespace DadosPessoais {

Senha ValidaSenha(const QString &senha, const QString &repeticao)
{
    const QString s = senha.trimmed();
    // The comparison comes before the strength test, so two different weak passwords are reported
    // as not matching.
    if (s != repeticao.trimmed())
        return Senha::NaoConferem;
    bool letra = false, digito = false;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Accented letters do not count as letters here, though they count towards the length.
        // "abcd1234" passes; "abcdefgh" has no digit and is Fraca.
        letra = letra || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        digito = digito || (u >= '0' && u <= '9');
    }
    return s.size() >= 8 && letra && digito ? Senha::Ok : Senha::Fraca;
}

QString mensagem(Senha resultado)
{
    switch (resultado) {
    case Senha::NaoConferem:
        return QStringLiteral("As senhas não conferem.");
    case Senha::Fraca:
        return QStringLiteral("A senha deve ter no mínimo 8 caracteres incluindo pelo menos uma letra e um número.");
    case Senha::Ok:
        break;
    }
    return {};
}

std::optional<Recusa> verifica(const Dados &dados)
{
    if (dados.checaNome && dados.nome.trimmed().isEmpty())
        return Recusa{dados.colunaNome, QStringLiteral("Informe o nome do usuário administrativo.")};
    // A blank password skips the rule, so the other data can be accepted without typing one.
    if (!dados.senha.trimmed().isEmpty()) {
        const Senha regra = ValidaSenha(dados.senha, dados.repeticao);
        if (regra != Senha::Ok)
            return Recusa{dados.colunaSenha, mensagem(regra)};
    }
    if (dados.checaFone && dados.fone.trimmed().isEmpty())
        return Recusa{dados.colunaFone, QStringLiteral("Informe o telefone de contato.")};
    if (!myProcs::ValidarEMail(dados.email))
        return Recusa{dados.colunaEmail, QStringLiteral("Um e-mail válido é necessário."), true};
    return std::nullopt;
}

} // namespace DadosPessoais
