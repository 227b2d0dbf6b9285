// Replays answer histories through the reference scheduler with its default parameters.
// Reads {"histories": [[[timeMs, rating], ...], ...]} on stdin and writes, per history, the
// card after each review: [dueMs, stability, difficulty, state, learningSteps].
const { fsrs, createEmptyCard } = require('ts-fsrs');

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const scheduler = fsrs();
  const out = JSON.parse(input).histories.map((history) => {
    let card = createEmptyCard(new Date(history.length ? history[0][0] : 0));
    return history.map(([time, rating]) => {
      card = scheduler.next(card, new Date(time), rating).card;
      return [card.due.getTime(), card.stability, card.difficulty, card.state, card.learning_steps];
    });
  });
  process.stdout.write(JSON.stringify(out));
});
