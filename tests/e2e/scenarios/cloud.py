"""The cloud section: test modes against 127.0.0.1, the production road at
169.254.169.254 port 80, Azure's SMBIOS data, the ID files, and dead or hostile
metadata services. Every server records the exact bytes it received."""
from scenarios._texts import (CLOUD_ABSENT, CLOUD_FAILED, CLOUD_NONE, CLOUD_PROGRESS, CLOUD_TITLE,
                              ETH0, ETH0_COMPOSITE, KNOWN_HYPERVISOR)

LINK = '169.254.169.254'
LOCAL = '127.0.0.1'
AWS_PATH = '/latest/meta-data/instance-id'
GOOGLE_PATH = '/computeMetadata/v1/instance/id'
AZURE_PATH = '/metadata/instance/compute/vmId?api-version=2021-02-01&format=text'
AZURE_TAG = '7783-7084-3265-9085-8269-3286-77'
UUID = '0F6E1A52-3B54-4A4D-9C7E-2D3B5A1F0E11'  # upper case, as Wine shows its machine ID
AWS_ID = 'i-0123456789abcdef0'
GOOGLE_ID = '7306486958427561263'
TOKEN = 'AQAEAFakeTokenValue=='

LABELS = {'AZRE_ID': '(Microsoft Azure)', 'AMZN_ID': '(Amazon Web Services)',
          'GOOGLE_ID': '(Google Cloud Platform)'}


def cloud(value):
    return CLOUD_PROGRESS + CLOUD_TITLE + '  ' + value + ' - ' + LABELS[value.split('=')[0]] + '\n\n'


# Requests exactly as the client sends them.
GENERIC = 'Metadata: true\r\nConnection: close\r\n'
GOOGLE_SET = 'Metadata-Flavor: Google\r\n' + GENERIC


def get(path, host, headers=GENERIC):
    return f'GET {path} HTTP/1.1\r\nHost: {host}\r\n{headers}\r\n'


def put_token(host):
    return (f'PUT /latest/api/token HTTP/1.1\r\nHost: {host}\r\n'
            'X-aws-ec2-metadata-token-ttl-seconds: 21600\r\n\r\n')


def get_with_token(host, token=TOKEN):
    return get(AWS_PATH, host, f'X-aws-ec2-metadata-token: {token}\r\nConnection: close\r\n')


def aws_fetch(host, token=TOKEN):
    return [put_token(host), get_with_token(host, token)]


# Servers.
def server(host, port, *rules):
    return {'kind': 'http', 'host': host, 'port': port, 'rules': list(rules)}


def token_rule(body=TOKEN, **more):
    return {'match': 'PUT /latest/api/token ', 'body': body, **more}


def aws_id_rule(body=AWS_ID, **more):
    return {'match': f'GET {AWS_PATH} ', 'body': body, **more}


def google_rule(body=GOOGLE_ID, **more):
    return {'match': f'GET {GOOGLE_PATH} ', 'headers': ['Metadata-Flavor: Google'], 'body': body, **more}


def aws_server(host=LINK, port=80, instance_id=AWS_ID):
    return server(host, port, token_rule(), aws_id_rule(instance_id))


# Checks on what the servers received.
def received(index, expected):
    def check(result):
        got = result['servers'][index] if index < len(result['servers']) else None
        return None if got == expected else f'server {index} received {got!r}, expected {expected!r}'
    return ('call', check)


def nothing_received(index):
    return received(index, [])


NOPAUSE = ['-nopause']
SCENARIOS = []


def add(name, args, stdout, **fields):
    SCENARIOS.append({'name': 'cloud-' + name, 'args': args, 'stdout': stdout, **fields})


# Test modes: the option, the environment switch, "-noformat", and the fall-through.
add('testaws', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID),
    servers=[aws_server(LOCAL, 8666)], checks=[received(0, aws_fetch(LOCAL))])
add('testaws-noformat', ['-testaws', '-noformat'] + NOPAUSE, 'AMZN_ID=' + AWS_ID + '\n',
    servers=[aws_server(LOCAL, 8666)], checks=[received(0, aws_fetch(LOCAL))])
add('testazure', ['-testazure'] + NOPAUSE, cloud('AZRE_ID=vm-azure-test-id'),
    servers=[server(LOCAL, 8777, {'match': 'GET ', 'body': 'vm-azure-test-id'})],
    checks=[received(0, [get(AZURE_PATH, LOCAL)])])
add('testgoogle', ['-testgoogle'] + NOPAUSE, cloud('GOOGLE_ID=' + GOOGLE_ID),
    servers=[server(LOCAL, 8555, google_rule())], checks=[received(0, [get(GOOGLE_PATH, LOCAL, GOOGLE_SET)])])
add('testgoogle-noformat', ['-noformat', '-testgoogle'] + NOPAUSE, 'GOOGLE_ID=' + GOOGLE_ID + '\n',
    servers=[server(LOCAL, 8555, google_rule())])
add('env-aws', NOPAUSE, cloud('AMZN_ID=' + AWS_ID), env={'TRUGHOSTIDCLOUDAWSTEST': ''},
    servers=[aws_server(LOCAL, 8666)], checks=[received(0, aws_fetch(LOCAL))])
add('env-beats-option', ['-testgoogle'] + NOPAUSE, cloud('AZRE_ID=from-8777'),
    env={'TRUGHOSTIDCLOUDAZURETEST': '1', 'TRUGHOSTIDCLOUDGOOGLETEST': '1'},
    servers=[server(LOCAL, 8777, {'match': 'GET ', 'body': 'from-8777'}), server(LOCAL, 8555, google_rule())],
    checks=[received(0, [get(AZURE_PATH, LOCAL)]), nothing_received(1)])
add('last-test-option-wins', ['-testazure', '-testaws'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID),
    servers=[aws_server(LOCAL, 8666)])
# A failed test fetch (nothing there, or an error page) falls to the production source.
add('testaws-falls-through', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=i-0fedcba987654321'),
    servers=[aws_server(LINK, 80, 'i-0fedcba987654321')],
    checks=[received(0, aws_fetch(LINK))])
add('testaws-404-falls-through', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=i-0fedcba987654321'),
    servers=[server(LOCAL, 8666, {'status': 404, 'body': '<html>404</html>'}),
             aws_server(LINK, 80, 'i-0fedcba987654321')],
    checks=[received(0, [put_token(LOCAL), get(AWS_PATH, LOCAL)])])
add('testazure-no-server', ['-testazure'] + NOPAUSE, cloud('AZRE_ID=' + UUID), dmi={'product_uuid': UUID})
add('testgoogle-falls-through', ['-testgoogle'] + NOPAUSE, cloud('GOOGLE_ID=' + GOOGLE_ID),
    servers=[server(LINK, 80, google_rule())],
    # The AWS probe runs for real first and is told no.
    checks=[received(0, [put_token(LINK), get(AWS_PATH, LINK), get(GOOGLE_PATH, LINK, GOOGLE_SET)])])

# The production road at 169.254.169.254 port 80. A plain run lists the cloud only
# behind a known hypervisor, and goes on to the composite section when it found none;
# elsewhere "-cloud" bypasses the check.
PLAIN = NOPAUSE if KNOWN_HYPERVISOR else ['-cloud'] + NOPAUSE
TAIL = ETH0_COMPOSITE if KNOWN_HYPERVISOR else ''
add('aws', PLAIN, cloud('AMZN_ID=' + AWS_ID), adapters=ETH0, servers=[aws_server()],
    # The probe's fetch, then the ID's own.
    checks=[received(0, aws_fetch(LINK) + aws_fetch(LINK))])
add('aws-allids', ['-allids'] + NOPAUSE, '{any}' + cloud('AMZN_ID=' + AWS_ID) + ETH0_COMPOSITE, adapters=ETH0,
    servers=[aws_server()])
for label, instance_id, yes in [('10', 'i-' + 'a' * 8, True), ('9', 'i-' + 'a' * 7, False),
                                ('40', 'i-' + '7' * 38, True), ('41', 'i-' + '7' * 39, False),
                                ('underscore', 'i-0123_4567', False), ('digit-first', '1-01234567', False)]:
    add(f'aws-id-{label}', PLAIN, cloud('AMZN_ID=' + instance_id) if yes else CLOUD_NONE + TAIL,
        adapters=ETH0, servers=[aws_server(instance_id=instance_id)])
add('aws-id-error-page', ['-cloud'] + NOPAUSE, CLOUD_FAILED,
    servers=[server(LINK, 80, token_rule(), aws_id_rule(times=1),
                    aws_id_rule(status=500, body=AWS_ID))],
    checks=[('not_contains', 'AMZN_ID=')])
add('aws-token-crlf', ['-cloud'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID),
    servers=[server(LINK, 80, token_rule('abc\r\nX-Injected: 1'), aws_id_rule())],
    checks=[received(0, [put_token(LINK), get(AWS_PATH, LINK)] * 2)])
add('aws-token-long', ['-cloud'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID),
    servers=[server(LINK, 80, token_rule('T' * 300), aws_id_rule())],
    checks=[received(0, aws_fetch(LINK, 'T' * 128) * 2)])
add('aws-no-token-service', ['-cloud'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID),
    servers=[server(LINK, 80, token_rule(status=405, body='no'), aws_id_rule())],
    checks=[received(0, [put_token(LINK), get(AWS_PATH, LINK)] * 2)])
add('google', PLAIN, cloud('GOOGLE_ID=' + GOOGLE_ID), adapters=ETH0, servers=[server(LINK, 80, google_rule())],
    checks=[received(0, [put_token(LINK), get(AWS_PATH, LINK)] + [get(GOOGLE_PATH, LINK, GOOGLE_SET)] * 2)])
add('google-probe-404', PLAIN, cloud('GOOGLE_ID=' + GOOGLE_ID), adapters=ETH0,
    servers=[server(LINK, 80, google_rule(status=404, body='', times=1), google_rule())])
add('google-id-404', PLAIN, CLOUD_FAILED + TAIL, adapters=ETH0,
    servers=[server(LINK, 80, google_rule(status=404, body=''))], checks=[('not_contains', 'GOOGLE_ID=')])


# An ID is the first line of its reply's body: lines a service adds after it print
# nothing of their own, and a body whose first line is no ID gives no ID.
def forged(instance_id):
    return instance_id + '\r\n\r\nComposite HostID Value(s):\r\n\r\n  COMPOSITE=000000000000000000000000'


NOT_FORGED = ('not_contains', 'COMPOSITE=')
for label, flags, expected in [('', [], cloud), ('-noformat', ['-noformat'], lambda value: value + '\n')]:
    # The AWS probe wants a well-formed ID, so it is told one first.
    add('aws-forged-lines' + label, PLAIN + flags, expected('AMZN_ID=' + AWS_ID), adapters=ETH0,
        servers=[server(LINK, 80, token_rule(), aws_id_rule(times=1), aws_id_rule(forged(AWS_ID)))],
        checks=[NOT_FORGED, received(0, aws_fetch(LINK) * 2)])
    add('google-forged-lines' + label, PLAIN + flags, expected('GOOGLE_ID=' + GOOGLE_ID), adapters=ETH0,
        servers=[server(LINK, 80, google_rule(forged(GOOGLE_ID)))], checks=[NOT_FORGED])
    add('testaws-forged-lines' + label, ['-testaws'] + flags + NOPAUSE, expected('AMZN_ID=' + AWS_ID),
        servers=[aws_server(LOCAL, 8666, forged(AWS_ID))], checks=[NOT_FORGED, received(0, aws_fetch(LOCAL))])
add('testgoogle-forged-lines', ['-testgoogle', '-noformat'] + NOPAUSE, 'GOOGLE_ID=' + GOOGLE_ID + '\n',
    servers=[server(LOCAL, 8555, google_rule(forged(GOOGLE_ID)))], checks=[NOT_FORGED])
for label, body in [('no-id-line', '\r\n' + forged(AWS_ID)), ('control-byte', AWS_ID + '\x1b[2J')]:
    add(f'aws-{label}', ['-cloud'] + NOPAUSE, CLOUD_FAILED,
        servers=[server(LINK, 80, token_rule(), aws_id_rule(times=1), aws_id_rule(body))],
        checks=[('not_contains', 'AMZN_ID=')])
add('testaws-no-id-line-falls-through', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=i-0fedcba987654321'),
    servers=[aws_server(LOCAL, 8666, '\r\n' + forged(AWS_ID)), aws_server(LINK, 80, 'i-0fedcba987654321')],
    checks=[NOT_FORGED])

# Other clouds' services at the same address: no Metadata-Flavor, no cloud.
add('openstack', PLAIN, CLOUD_NONE + TAIL, adapters=ETH0,
    servers=[server(LINK, 80, {'status': 404, 'body': '<html><h1>404 Not Found</h1></html>'})])
add('oracle-like', PLAIN, CLOUD_NONE + TAIL, adapters=ETH0,
    servers=[server(LINK, 80, {'body': 'ocid1.instance.oc1.phx.abcdefgh'})])
add('nothing-there', NOPAUSE, CLOUD_ABSENT + ETH0_COMPOSITE, adapters=ETH0, link_local=True)


# The wait is announced before it starts: as the server accepts the first connection
# it notes what the program had written to its stdout pipe by then (see servers/http.py).
def stdout_at_first_connection(expected):
    def check(result):
        marks = result['servers'][0]['stdout_at_accept'] if result['servers'] else []
        if not marks:
            return 'no connection reached the server'
        return None if marks[0] == expected else f'stdout at the first connection {marks[0]!r}, expected {expected!r}'
    return ('call', check)


add('announced-first', PLAIN, cloud('AMZN_ID=' + AWS_ID), adapters=ETH0,
    servers=[{**aws_server(), 'kind': 'http-stdout'}], checks=[stdout_at_first_connection(CLOUD_PROGRESS)])
# The plain form announces nothing.
add('announced-first-noformat', PLAIN + ['-noformat'], 'AMZN_ID=' + AWS_ID + '\n', adapters=ETH0,
    servers=[{**aws_server(), 'kind': 'http-stdout'}], checks=[stdout_at_first_connection('')])

# Azure from the SMBIOS data. Under Wine the enclosure has no SMBIOSAssetTag, so the
# exe's Azure probe says no whatever the data, and nothing else answers.
add('azure', PLAIN, cloud('AZRE_ID=' + UUID), adapters=ETH0,
    dmi={'chassis_asset_tag': AZURE_TAG, 'product_uuid': UUID},
    wine={'stdout': CLOUD_FAILED + TAIL})
add('azure-tag-and-blank', ['-cloud'] + NOPAUSE, CLOUD_FAILED,
    dmi={'chassis_asset_tag': AZURE_TAG + ' ', 'product_uuid': UUID})
# The kernel writes the UUID in lower case, WMI in upper case: the ID is WMI's form, so one
# machine has one ID whichever build reads it. A file that holds no UUID gives no ID.
AZURE_UUID = '3D1219C7-C4C5-404A-AA1F-6D2A48ADFDA4'
for label, text, expected in [('lower-case', AZURE_UUID.lower(), cloud('AZRE_ID=' + AZURE_UUID)),
                              ('padded', ' \t3D1219c7-C4C5-404a-AA1F-6d2a48adfda4  \r\n\n', cloud('AZRE_ID=' + AZURE_UUID)),
                              ('no-dashes', AZURE_UUID.replace('-', '').lower(), CLOUD_FAILED),
                              ('second-line', AZURE_UUID.lower() + '\nsecond', CLOUD_FAILED),
                              ('words', 'Not Settable', CLOUD_FAILED)]:
    add(f'azure-uuid-{label}', ['-cloud'] + NOPAUSE, expected, binaries=('native',),
        dmi={'chassis_asset_tag': AZURE_TAG, 'product_uuid': text})
add('azure-uuid-padded-noformat', ['-cloud', '-noformat'] + NOPAUSE, 'AZRE_ID=' + AZURE_UUID + '\n',
    binaries=('native',), dmi={'chassis_asset_tag': AZURE_TAG, 'product_uuid': ' ' + AZURE_UUID.lower() + '\t'})
add('azure-uuid-words-noformat', ['-cloud', '-noformat'] + NOPAUSE, '', binaries=('native',),
    dmi={'chassis_asset_tag': AZURE_TAG, 'product_uuid': 'Not Settable'})
# Both builds, one UUID: Wine's WMI gives the machine ID as the UUID, upper case.
add('azure-uuid-both-builds', ['-testazure', '-noformat'] + NOPAUSE, 'AZRE_ID=' + AZURE_UUID + '\n',
    dmi={'product_uuid': AZURE_UUID.lower()})

# The container-ID file and the TRUG_CLOUD_ID file, under the label of the cloud found.
ID_FILE = '{work}/cloud-id.txt'
for label, content, line in [('crlf', 'ctr-1\r\nsecond\r\n', 'ctr-1'), ('lf', 'ctr-1\nsecond\n', 'ctr-1'),
                             ('lf-then-crlf', 'ctr-1\nsecond\r\n', 'ctr-1'),
                             ('no-line-end', 'ctr-1', 'ctr-1'), ('empty', '', ''),
                             ('long', 'c' * 1100, 'c' * 1032),
                             # Text mode ends the input at CTRL+Z; a CR before it is no line end.
                             ('ctrl-z', 'ab\x1acd\r\n', 'ab'), ('cr-ctrl-z', 'ab\r\x1a\ncd', 'ab\r')]:
    add(f'container-{label}', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=' + line),
        files=[('{container_id_file}', content)], servers=[aws_server(LOCAL, 8666)], checks=[nothing_received(0)])
    add(f'id-file-{label}', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=' + line),
        env={'TRUG_CLOUD_ID': ID_FILE}, files=[(ID_FILE, content)])
add('container-beats-id-file', ['-testazure'] + NOPAUSE, cloud('AZRE_ID=from-container'),
    env={'TRUG_CLOUD_ID': ID_FILE}, files=[('{container_id_file}', 'from-container\n'), (ID_FILE, 'from-id-file\n')])
add('id-file-missing', ['-testaws', '-cloud'] + NOPAUSE, CLOUD_FAILED, env={'TRUG_CLOUD_ID': '{work}/no-such-file'},
    servers=[aws_server(LOCAL, 8666)], checks=[nothing_received(0)])
# Only a regular file is read: a FIFO that nothing writes to, a folder or a device
# reads as a file that can't be opened, at once (a short time-out, should a read wait).
ID_FIFO = '{work}/cloud-id.fifo'
add('container-fifo', ['-testaws'] + NOPAUSE, cloud('AMZN_ID=' + AWS_ID), fifos=['{container_id_file}'],
    servers=[aws_server(LOCAL, 8666)], checks=[received(0, aws_fetch(LOCAL))], timeout=10)
for label, path, fields in [('fifo', ID_FIFO, {'fifos': [ID_FIFO]}), ('folder', '{work}', {}),
                            ('device', '/dev/null', {'wine': {'env': {'TRUG_CLOUD_ID': 'Z:\\dev\\null'}}})]:
    add(f'id-file-{label}', ['-testaws', '-cloud'] + NOPAUSE, CLOUD_FAILED, env={'TRUG_CLOUD_ID': path},
        servers=[aws_server(LOCAL, 8666)], checks=[nothing_received(0)], timeout=10, **fields)
add('container-without-cloud', ['-cloud'] + NOPAUSE, CLOUD_NONE, link_local=True,
    servers=[server(LINK, 80, {'status': 404})], files=[('{container_id_file}', 'ctr-1\n')])

# Dead and hostile services: the failure line, in bounded time, never a crash.
for label, rules in [('silent', [{'silence': True}]), ('close-at-once', [{'close': True}]),
                     ('reply-1024', [{'size': 1024}]), ('reply-5000', [{'size': 5000}]),
                     ('no-empty-line', [{'raw': 'HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n' + AWS_ID}]),
                     ('late', [{'delay': 0.5, 'body': AWS_ID}])]:
    add(f'dead-{label}', ['-cloud'] + NOPAUSE, CLOUD_FAILED, servers=[server(LINK, 80, *rules)], timeout=10)
    add(f'dead-test-{label}', ['-testaws', '-cloud'] + NOPAUSE, CLOUD_FAILED,
        servers=[server(LOCAL, 8666, *rules)], timeout=10)
add('dead-nothing-listening', ['-cloud'] + NOPAUSE, CLOUD_FAILED, link_local=True, timeout=10)
