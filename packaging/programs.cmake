# The seven programs as the desktop and the `quizkit` command present them: one row a program,
# its Russian name (the window's caption, or a name that tells it apart where two captions are
# alike), its English name, and what it is for in both languages.
set(QUIZKIT_PROGRAMS finale big triple double wrong reckoner round)
# The two boards play the answer tables of a host's file named when they start, and the round's
# board its questions: their menu entries and `quizkit` pass a file on to them.
set(QUIZKIT_FILE_PROGRAMS finale big round)

set(finale_name_ru "Большая игра")
set(finale_name_en "Quiz Final Game")
set(finale_comment_ru "Табло финальной игры: ответы двух игроков на пять вопросов и их очки")
set(finale_comment_en "Board of the final game: two players' answers to five questions and their points")

set(big_name_ru "Большая игра: еда и напитки")
set(big_name_en "Quiz Final Game: Food and Drinks")
set(big_comment_ru "Табло финальной игры, где все ответы — еда и напитки")
set(big_comment_en "Board of the final game in which every answer is a food or a drink")

set(triple_name_ru "Тройная игра")
set(triple_name_en "Quiz Triple Game")
set(triple_comment_ru "Табло тройной игры: очки двух команд и их итоги в файле a.txt")
set(triple_comment_en "Scoreboard of the triple game: two teams' points added to their totals in a.txt")

set(double_name_ru "Двойная игра")
set(double_name_en "Quiz Double Game")
set(double_comment_ru "Табло двойной игры: очки двух команд и их итоги в файле a.txt")
set(double_comment_en "Scoreboard of the double game: two teams' points added to their totals in a.txt")

set(wrong_name_ru "Игра наоборот")
set(wrong_name_en "Quiz Reverse Game")
set(wrong_comment_ru "Табло игры наоборот: очки двух команд и их итоги в файле a.txt")
set(wrong_comment_en "Scoreboard of the reverse game: two teams' points added to their totals in a.txt")

set(reckoner_name_ru "Калькулятор")
set(reckoner_name_en "Quiz Calculator")
set(reckoner_comment_ru "Калькулятор ведущего: сложение, удвоение и утроение очков")
set(reckoner_comment_en "The host's calculator: adds points, doubles and triples a sum")

set(round_name_ru "Табло раунда")
set(round_name_en "Quiz Round Board")
set(round_comment_ru "Табло основных раундов: ответы открываются по одному, банк идёт к итогу команды в a.txt")
set(round_comment_en "Board of the main rounds: answers turn over one by one, the bank goes to a team's total in a.txt")
