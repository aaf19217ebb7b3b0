#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// Validation and text routines shared by every form. All are pure functions: they never show a
// message and never throw; a text they cannot read gets their "no" answer.
namespace myProcs {

// ---- validation -------------------------------------------------------------------------

// Bare 11 digits with valid check digits; eleven equal digits, dots, dashes or letters give false.
bool CpfOK(const QString &cpf);
// 14 digits, bare or written with ".", "/" and "-", with valid check digits; any other character
// gives false. Equal digits are not rejected ("00000000000000" passes).
bool CnpjOK(const QString &cnpj);
// One plausible e-mail address (see the rules in the source).
bool ValidarEMail(const QString &text);
// One of the 27 federative units or "EX" (foreign); exact, case-sensitive.
bool UFValida(const QString &uf);
// "HH:MM" (optionally ":SS") with hours 00..23 and minutes 00..59; "7:30" and "24:00" fail.
bool ValidaHora(const QString &text);
// The text is an unsigned 64-bit integer.
bool IsNumeric(const QString &text);
// The text is a signed 64-bit integer.
bool ValidaNumeros(const QString &text);
// The text is a number in the Brazilian way: optional sign, digits, one decimal comma, optional
// exponent; no thousands separator ("1.500" and "1.5" are refused).
bool ValidaValorMoeda(const QString &text);
bool ValidaTamanhoCampo(const QString &text, int minimo, int maximo);
bool ValidaTamanhoCampoMaximo(const QString &text, int maximo);
bool ValidaTamanhoCampoMinimo(const QString &text, int minimo);
// At least two words separated by blanks.
bool validaNomeSobrenome(const QString &nome);

// ---- text -------------------------------------------------------------------------------

// Leading and trailing blanks and control characters removed.
QString Alltrim(const QString &text);
// Every run of two or more blanks becomes one blank.
QString RetirarEspacosExtras(const QString &text);
// Mixed case of a person's name: "MARIA  DA SILVA  II" gives "Maria da Silva II".
QString CaixaMista(const QString &text);
// "i" to "x", lower case, exact.
bool EhNumeroRomano(const QString &palavra);
QString RemoveAcentos(const QString &text);
// A numeric text unchanged, a state abbreviation its IBGE code ("SP" -> "35", "EX" -> "98"),
// anything else the empty text.
QString UFNumerica(const QString &uf);
// Upper case, accents taken off, and only A-Z, 0-9, the blank and , . ( ) + - _ % * / ; : kept
// ("$" becomes "S"). The flag is not used.
QString TrocaCaracterEspecial(const QString &text, bool flag = false);
// Text made fit for the TISS XML files: markup characters removed, blanks reduced, then
// TrocaCaracterEspecial ("ação" gives "ACAO").
QString RemoveCaracteresInvalidos(const QString &text);
// The first occurrence of `antigo` (case-sensitive) replaced by `novo`.
QString ReplaceStr(const QString &text, const QString &antigo, const QString &novo);
QString TiraPonto(const QString &text);
QString TiraTraco(const QString &text);
// Clears the list and fills it with the text split at the delimiter; blanks also separate and
// double-quoted parts stay whole (a doubled quote inside them is one quote). A NUL character
// ends the text.
void Split(QChar delimitador, const QString &text, QStringList &lista);
// `preenche` repeated (largura - length) times, then the text; a text at or over the width
// comes back unchanged.
QString FullFill(const QString &text, int largura, const QString &preenche);
// Alignment "D": the text filled on the left with "0" up to the width, or the message
// "Quantidade de casas do texto ultrapassa a informada." when it is longer; "E" gives the
// empty text; any other alignment "Alinhamento errado".
QString FormataNumeroDefinido(const QString &text, int largura, const QString &alinhamento);
// 14 characters laid out as 00.000.000/0000-00 (no check).
QString FmtCNPJ(const QString &cnpj);
// Eleven digits laid out as 000.000.000-00; otherwise the bare digits of the text.
QString FmtCPF(const QString &cpf);
// By number of characters after trimming: 8 0000-0000, 10 (00)0000-0000, 11 (00)0 0000-0000,
// 12 +00(00)0000-0000; any other length unchanged.
QString FmtFone(const QString &fone);
// The digits of the text; exactly eight are laid out as 00.000-000.
QString FmtCEP(const QString &cep);
// A random text of `tamanho` characters from the alphabet of `tipo`: 1 digits and letters,
// 2 digits and upper case, 3 digits and lower case, 4 letters, 5 digits, 6 upper case,
// 7 lower case; any other kind, or a length of 0 or less, gives the empty text.
QString GetRandomPassword(int tamanho, int tipo);

} // namespace myProcs
